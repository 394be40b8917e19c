// zunbo: the SDK command line. Each command group adds its commands to the one table.
#include <iostream>
#include <string>
#include <vector>

#include "sdk/cli/sdk_commands.h"
#include "sdk/cli/zunbo_cli.h"

int main(int argc, char** argv) {
  zunbo::ZunboCli cli;
  zunbo::RegisterSdkCommands(cli);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return cli.Run(args, std::cout, std::cerr);
}
