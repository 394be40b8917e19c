#pragma once
// One run of the SDK command line in the test process, with what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "sdk/cli/zunbo_cli.h"

namespace support {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs the arguments through the command line and keeps the exit status and both streams.
inline CliRun RunCli(zunbo::ZunboCli& cli, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliRun run;
  run.status = cli.Run(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace support
