#pragma once
// The command line of the game executable:
//   lanewar [--headless] [--demo] [--script FILE] [--screenshot FILE] [--data-dir DIR]
//           [--server URL | --offline] [--frames N] [--battles N] [--help]
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace render {

struct GameOptions {
  /// No window: the demo runs on the manual clock.
  bool headless = false;
  /// The scripted player plays (always so without a window).
  bool demo = false;
  /// A play script to run headless instead of the demo; empty for none.
  std::filesystem::path script;
  /// Where to write a picture of the scene at the end of the run; empty for none.
  std::filesystem::path screenshot;
  /// The data folder (preferences, local save); empty keeps the default ($LANEWAR_DATA_DIR),
  /// except for the headless demo, which always plays in a fresh temporary folder, and a script
  /// run without the variable, which plays in one.
  std::filesystem::path dataDir;
  /// The SDK's server; empty plays against the built-in offline server.
  std::string serverUrl;
  /// Frames after start-up: the demo takes its screenshot then (instead of at the end); the
  /// windowed game closes then. Unset runs to the end.
  std::optional<long> frames;
  /// Battles the demo plays.
  int battles = 3;
  /// Print the usage and stop.
  bool help = false;

  /// Reads the arguments (without the program name); why not, in one line, for an unknown option,
  /// a missing, malformed or out-of-range value, --server together with --offline, or --script
  /// together with a demo option.
  [[nodiscard]] static engine::Result<GameOptions> Parse(const std::vector<std::string>& args);
  /// The usage text.
  [[nodiscard]] static std::string Usage();
};

}  // namespace render
