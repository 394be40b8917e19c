/*
 * Registers one command that lists the kept copies of the local save when it gets no argument and
 * makes the named copy the local save again when it gets one.
 */
#include "sdk/cli/save_commands.h"

#include <ostream>

#include "sdk/cli/zunbo_cli.h"
#include "sdk/modules/save/data_save_recovery.h"

namespace zunbo {
namespace {

int ListKeptCopies(ZunboCli::Context& context) {
  const auto copies = DataSaveRecovery::List();
  // Having no copy is a normal answer, so the status is kOk here too, as it is when no copy opens
  // with the key.
  if (copies.empty()) context.out() << "no copy of the local save is kept aside\n";
  for (const auto& copy : copies) {
    context.out() << copy.name << ": " << (copy.opens ? "opens with this key, " : "does not open with this key: ")
                  << copy.detail << "\n";
  }
  return ZunboCli::kOk;
}

int RestoreKeptCopy(ZunboCli::Context& context) {
  const std::string& name = context.args()[0];
  const auto restored = DataSaveRecovery::Restore(name);
  if (!restored.ok()) {
    context.err() << "zunbo: save restore: " << restored.error() << "\n";
    return ZunboCli::kFailed;
  }
  context.out() << "restored " << name << " (" << restored.value() << " entries) as the local save\n";
  return ZunboCli::kOk;
}

}  // namespace

void RegisterSaveCommands(ZunboCli& cli) {
  ZunboCli::Command restore{{"save", "restore"},
                            {"NAME"},
                            "lists the copies of the local save kept aside; with NAME makes that copy the "
                            "local save again (the key must open it; the current save is kept aside)",
                            false,
                            true,
                            [](ZunboCli::Context& context) {
                              return context.args().empty() ? ListKeptCopies(context) : RestoreKeptCopy(context);
                            }};
  // Without this, PrepareSdk would stop the command when the key does not open the current save,
  // which is a case where a restore is needed.
  restore.opensAnySave = true;
  // Lets Run accept zero arguments although one is declared; the lambda then chooses the listing.
  restore.lastParamOptional = true;
  cli.Add(std::move(restore));
}

}  // namespace zunbo
