#pragma once
// The command line's commands for copies of the local save kept aside.
namespace zunbo {

class ZunboCli;

/// Adds "save restore [NAME]".
void RegisterSaveCommands(ZunboCli& cli);

}  // namespace zunbo
