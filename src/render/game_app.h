#pragma once
// The game executable's whole run, callable in-process (tests run it without the binary).
#include <ostream>
#include <string>
#include <vector>

namespace render {

/// Runs `lanewar` with its arguments (without the program name), printing to `out` and `err`:
/// the windowed game when a display is there and a window opens (the demo in the window with
/// --demo), the headless demo with --headless or without a display, a play script with --script. Returns the exit code:
/// 0 done, 1 the run failed, 2 a usage error.
int RunGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace render
