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
  return "usage: lanewar [--headless] [--demo] [--screenshot FILE] [--data-dir DIR] [--server URL | --offline]\n"
         "               [--frames N] [--battles N] [--help]\n"
         "  --headless         no window; plays the demo on the manual clock (also without a display)\n"
         "  --demo             the scripted player plays (in the window too)\n"
         "  --screenshot FILE  writes a PNG picture of the scene at the end of the run\n"
         "  --data-dir DIR     the data folder (default: $LANEWAR_DATA_DIR, else ~/.local/share/lanewar;\n"
         "                     the headless demo uses a fresh temporary folder)\n"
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
    } else if (arg == "--screenshot" || arg == "--data-dir" || arg == "--server" || arg == "--frames" ||
               arg == "--battles") {
      const std::optional<std::string> v = value();
      if (!v || v->empty()) return ParseResult::Fail(arg + " needs a value");
      if (arg == "--screenshot") {
        options.screenshot = *v;
      } else if (arg == "--data-dir") {
        options.dataDir = *v;
      } else if (arg == "--server") {
        if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
          return ParseResult::Fail("--server needs an http:// or https:// address");
        options.serverUrl = *v;
      } else if (arg == "--frames") {
        options.frames = Number(*v, 1);
        if (!options.frames) return ParseResult::Fail("--frames needs a whole number of at least 1, not " + *v);
      } else {
        const std::optional<long> n = Number(*v, 1);
        if (!n || *n > 10000) return ParseResult::Fail("--battles needs a whole number from 1 to 10000, not " + *v);
        options.battles = static_cast<int>(*n);
      }
    } else {
      return ParseResult::Fail("unknown option " + arg);
    }
  }
  if (offline && !options.serverUrl.empty()) return ParseResult::Fail("--server and --offline exclude each other");
  return ParseResult::Ok(options);
}

}  // namespace render
