/*
 * Turns the command line into GameOptions. One table, built by Table, serves both Parse and Usage,
 * so the help describes the same options that are read. The parser writes each value into a Given
 * as it goes; Parse then copies the staged values over and applies the rules that involve several
 * options at once. A broken rule comes back as a failed result with a one-line reason, and nothing
 * is printed here.
 */
#include "render/game_options.h"

#include "engine/cli/arg_parser.h"

namespace render {
namespace {

using ParseResult = engine::Result<GameOptions>;

/// Most frames a run may be asked to last (about 19 days at 60 frames a second).
constexpr long kMaxFrames = 100000000;
/// Most battles the demo plays.
constexpr int kMaxBattles = 10000;

/// The values of the options, before they are checked together.
struct Given {
  // Flags, the server address and the battle count land here directly. The fields below are staged
  // because their final form differs: text becomes a path, and frames becomes an optional.
  GameOptions options;
  std::string script, screenshot, dataDir;
  long frames = 0;
  bool offline = false;
};

/// Stores a text option's value; every text is taken.
std::function<bool(const std::string&)> Into(std::string& target) {
  // Holds a reference, so the target string has to outlive the parser that stores this function.
  return [&target](const std::string& value) {
    target = value;
    return true;
  };
}

/// The option table, writing into `g`.
engine::ArgParser Table(Given& g) {
  // The parser keeps references into `g`, so `g` must stay alive and in place until parsing is
  // over.
  engine::ArgParser parser("lanewar");
  parser
      .Flag("--headless", "no window; plays the demo on the manual clock (also without a display)", g.options.headless)
      .Flag("--demo", "the scripted player plays (in the window too)", g.options.demo)
      .Text("--script", "FILE",
            "plays the play script FILE headless from the home screen on (after the login)\n"
            "and prints what a person would see change:\n"
            "screen NAME, popup ID, closed ID, coins N, gems N, map N. One action a line:\n"
            "  wait SECONDS | click LABEL | back | network on|off | play idle|cheapest|greedy|random\n"
            "  | shot FILE.png | expect screen NAME | expect popup ID | expect text TEXT\n"
            "(# starts a comment). Exit 0 when every line ran, 1 when one failed (the\n"
            "message names its line), 2 when the script cannot be read or has a bad line",
            "a value", Into(g.script))
      .Text("--screenshot", "FILE",
            "writes a PNG picture of the scene at the end of the run (into an existing\n"
            "folder; without a display the demo writes demo.png into the data folder)",
            "a value", Into(g.screenshot))
      .Text("--data-dir", "DIR",
            "the data folder (default: $LANEWAR_DATA_DIR, else ~/.local/share/lanewar;\n"
            "the headless demo uses a fresh temporary folder, and so does a script run\n"
            "without --data-dir or $LANEWAR_DATA_DIR)",
            "a value", Into(g.dataDir))
      .Text("--server", "URL", "plays against the server at URL", "an http:// or https:// address",
            [&g](const std::string& value) {
              // Searching back from position 0 can match only at the very start, which makes this
              // a prefix test.
              if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) return false;
              g.options.serverUrl = value;
              return true;
            })
      .Flag("--offline", "plays against the built-in offline server (the default)", g.offline)
      .Integer("--frames", "N",
               "the demo takes its screenshot N frames after start-up; the window closes\nafter N frames (1 to " +
                   std::to_string(kMaxFrames) + ")",
               g.frames, 1L, kMaxFrames)
      .Integer("--battles", "N", "battles the demo plays, 1 to " + std::to_string(kMaxBattles) + " (default 3)",
               g.options.battles, 1, kMaxBattles)
      .Flag("--help", "prints this text", g.options.help)
      .Alias("-h");
  return parser;
}

}  // namespace

std::string GameOptions::Usage() {
  // Only gives the table something to refer to; no arguments are parsed into it.
  Given scratch;
  // This synopsis is written by hand, so a new option has to be added here as well as in Table.
  return "usage: lanewar [--headless] [--demo] [--script FILE] [--screenshot FILE] [--data-dir DIR]\n"
         "               [--server URL | --offline] [--frames N] [--battles N] [--help]\n" +
         Table(scratch).Help(21) +
         "In the window: the mouse presses buttons, Escape is the back key, F11 toggles full screen;\n"
         "the picture keeps its shape when the window is resized, and minimising pauses the game.\n";
}

engine::Result<GameOptions> GameOptions::Parse(const std::vector<std::string>& args) {
  Given g;
  engine::ArgParser parser = Table(g);
  if (auto parsed = parser.Parse(args); !parsed) return ParseResult::Fail(parsed.error());
  GameOptions options = g.options;
  options.script = g.script;
  options.screenshot = g.screenshot;
  options.dataDir = g.dataDir;
  // Copied only when given: g.frames starts at 0, and copying that would turn "run to the end"
  // into a set value of 0.
  if (parser.Given("--frames")) options.frames = g.frames;
  // A script implies headless even when the flag is absent.
  if (!options.script.empty()) options.headless = true;
  // --offline has no field in GameOptions, since an empty serverUrl already means the offline
  // server; the flag matters only for this conflict.
  if (g.offline && !options.serverUrl.empty()) return ParseResult::Fail("--server and --offline exclude each other");
  // Asks the parser rather than the value: battles is 3 by default, so "--battles 3" would
  // otherwise go unnoticed.
  if (!options.script.empty() && (options.demo || parser.Given("--frames") || parser.Given("--battles")))
    return ParseResult::Fail("--script plays the script only; --demo, --frames and --battles belong to the demo");
  return ParseResult::Ok(options);
}

}  // namespace render
