#pragma once
// A play script run: the real game started headless on the manual clock (login, then the home
// screen), the script's actions played against it one by one, and one line printed for every
// change a person would see (`screen`, `popup`, `closed`, `coins`, `gems`, `map`). The data
// folder is the one given (--data-dir or $LANEWAR_DATA_DIR), so a prepared save can be played;
// without either the run plays in a fresh temporary folder, removed afterwards.
#include <ostream>

#include "render/game_options.h"

namespace render {

class ScriptRun {
 public:
  ScriptRun(GameOptions options, std::ostream& out, std::ostream& err)
      : options_(std::move(options)), out_(out), err_(err) {}

  /// Reads the whole script, starts the game and plays the script. The process exit code: 0 when
  /// every line ran, 1 when a line failed or the game did not start, 2 when the script cannot be
  /// read or holds a line that is not an action (nothing is started then).
  int Run();

 private:
  GameOptions options_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace render
