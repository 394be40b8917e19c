#pragma once
// The SDK's own command group of the command line: login, profile operations, money, uploads,
// win/loss reports, cooldowns, referral links, the local save, tokens and analytics.

namespace zunbo {

class ZunboCli;

/// Adds every SDK command to the command line's table.
void RegisterSdkCommands(ZunboCli& cli);

}  // namespace zunbo
