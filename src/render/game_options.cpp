#include "render/game_options.h"

#include <charconv>

namespace render {
namespace {

using ParseResult = engine::Result<GameOptions>;

std::optional<long> Number(const std::string& text, long min) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min) return std::nullopt;
  return value;
}

}  // namespace

std::string GameOptions::Usage() {
  return "usage: lanewar [--headless] [--demo] [--script FILE] [--screenshot FILE] [--data-dir DIR]\n"
         "               [--server URL | --offline] [--frames N] [--battles N] [--help]\n"
         "  --headless         no window; plays the demo on the manual clock (also without a display)\n"
         "  --demo             the scripted player plays (in the window too)\n"
         "  --script FILE      plays the play script FILE headless from the home screen on (after the login)\n"
         "                     and prints what a person would see change:\n"
         "                     screen NAME, popup ID, closed ID, coins N, gems N, map N. One action a line:\n"
         "                       wait SECONDS | click LABEL | back | network on|off | play idle|cheapest|greedy|random\n"
         "                       | shot FILE.png | expect screen NAME | expect popup ID | expect text TEXT\n"
         "                     (# starts a comment). Exit 0 when every line ran, 1 when one failed (the\n"
         "                     message names its line), 2 when the script cannot be read or has a bad line\n"
         "  --screenshot FILE  writes a PNG picture of the scene at the end of the run\n"
         "  --data-dir DIR     the data folder (default: $LANEWAR_DATA_DIR, else ~/.local/share/lanewar;\n"
         "                     the headless demo uses a fresh temporary folder, and so does a script run\n"
         "                     without --data-dir or $LANEWAR_DATA_DIR)\n"
         "  --server URL       plays against the server at URL\n"
         "  --offline          plays against the built-in offline server (the default)\n"
         "  --frames N         the demo takes its screenshot N frames after start-up; the window closes\n"
         "                     after N frames\n"
         "  --battles N        battles the demo plays (default 3)\n"
         "  --help             prints this text\n";
}

engine::Result<GameOptions> GameOptions::Parse(const std::vector<std::string>& args) {
  GameOptions options;
  bool offline = false;
  bool demoCount = false;  // --frames or --battles, which only the demo takes
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--offline") {
      offline = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--screenshot" || arg == "--script" || arg == "--data-dir" || arg == "--server" || arg == "--frames" ||
               arg == "--battles") {
      const std::optional<std::string> v = value();
      if (!v || v->empty()) return ParseResult::Fail(arg + " needs a value");
      if (arg == "--screenshot") {
        options.screenshot = *v;
      } else if (arg == "--script") {
        options.script = *v;
        options.headless = true;
      } else if (arg == "--data-dir") {
        options.dataDir = *v;
      } else if (arg == "--server") {
        if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
          return ParseResult::Fail("--server needs an http:// or https:// address");
        options.serverUrl = *v;
      } else if (arg == "--frames") {
        demoCount = true;
        options.frames = Number(*v, 1);
        if (!options.frames) return ParseResult::Fail("--frames needs a whole number of at least 1, not " + *v);
      } else {
        demoCount = true;
        const std::optional<long> n = Number(*v, 1);
        if (!n || *n > 10000) return ParseResult::Fail("--battles needs a whole number from 1 to 10000, not " + *v);
        options.battles = static_cast<int>(*n);
      }
    } else {
      return ParseResult::Fail("unknown option " + arg);
    }
  }
  if (offline && !options.serverUrl.empty()) return ParseResult::Fail("--server and --offline exclude each other");
  if (!options.script.empty() && (options.demo || demoCount))
    return ParseResult::Fail("--script plays the script only; --demo, --frames and --battles belong to the demo");
  return ParseResult::Ok(options);
}

}  // namespace render
