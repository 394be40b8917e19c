#pragma once
// The admin commands of `zunbo-devserver admin`: they change the database that running servers
// read per request, so they act on those servers at once.
//   grant-money DEVICE N, set-cooldown DEVICE KEY SECONDS, fail-next METHOD PATH STATUS,
//   latency MS, accounts
// Exit status: 0 done, 1 refused (an unknown device, an overdraft, a device with several
// packages and no --package), 2 bad usage (an unknown command, a missing or malformed operand).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "devserver/store/account_store.h"

namespace devserver {

class AdminCommands {
 public:
  static constexpr int kDone = 0;
  static constexpr int kRefused = 1;
  static constexpr int kUsage = 2;
  static constexpr int kMaxLatencyMs = 60000;
  static constexpr std::int64_t kMaxCooldownSeconds = 366LL * 24 * 3600;

  /// Runs `command` (its name, then its operands) with `package` choosing among a device's
  /// accounts; `now` is the server clock for cooldowns.
  static int Run(const std::vector<std::string>& command, const std::string& package, AccountStore& store,
                 std::int64_t now, std::ostream& out, std::ostream& err);
};

}  // namespace devserver
