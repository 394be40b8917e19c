// zunbo: the SDK command line. Each command group adds its commands to the one table.
#include <iostream>
#include <string>
#include <vector>

#include "engine/loop/main_loop.h"
#include "sdk/cli/sdk_commands.h"
#include "sdk/cli/zunbo_cli.h"
#include "sdk/modules/helper/sheet_command.h"

namespace {

/// The spreadsheet tools: local files only, no SDK set-up.
void RegisterSheetCommands(zunbo::ZunboCli& cli) {
  cli.Add({{"sheet", "tsv2json"},
           {"FILE"},
           "prints a tab-separated sheet export as the JSON array of its rows",
           false,
           false,
           [](zunbo::ZunboCli::Context& context) {
             return zunbo::RunSheetCommand({"tsv2json", context.args()[0]}, context.out(), context.err());
           }});
}

}  // namespace

int main(int argc, char** argv) {
  zunbo::ZunboCli cli;
  zunbo::RegisterSdkCommands(cli);
  RegisterSheetCommands(cli);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = cli.Run(args, std::cout, std::cerr);
  engine::MainLoop::Reset();  // ends what still waits (the auto-save's delay): no frame outlives the run
  return status;
}
