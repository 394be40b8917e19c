#pragma once
// The profile object the login and info answers carry as "data", and the "adsCountdown" table
// (cooldown key to whole seconds left on the server's clock).
#include <cstdint>
#include <vector>

#include "devserver/store/account_store.h"
#include "engine/base/json.h"

namespace devserver {

class ProfileJson {
 public:
  /// The ironSource app key of dev-server profiles: no real key, only the simulated mediation
  /// service takes it, so a game against the dev server plays simulated videos.
  static constexpr const char* kSimulatedIronSourceAppKey = "devserver-simulated-ironsource-app-key";

  [[nodiscard]] static engine::Json Profile(const AccountRecord& account, const std::vector<CooldownRow>& cooldowns,
                                            std::int64_t now, const engine::Json& gameConfig);
  [[nodiscard]] static engine::Json Countdown(const std::vector<CooldownRow>& cooldowns, std::int64_t now);
  /// ISO 8601 UTC with milliseconds, "2024-01-01T00:00:00.000Z".
  [[nodiscard]] static std::string IsoTime(std::int64_t unixSeconds);
};

}  // namespace devserver
