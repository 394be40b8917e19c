#pragma once
// What the dev server pays for ads and how long their keys cool down. A rewarded video pays gems
// at the shop position ("rateAd5Minute" of the game configuration) and, once per account, at the
// first-reward position ("rateRewardedInterstitial"); its key then cools down for the seconds of
// its position. A shown interstitial cools its key down for kInterstitialCooldown seconds.
#include <cstdint>
#include <string>

#include "devserver/store/account_store.h"
#include "engine/base/json.h"

namespace devserver {

class RewardRules {
 public:
  /// The reward positions of the SDK.
  enum Position : int { Normal = 0, Shop = 1, Intersitial = 2, FirstIntersitial = 3 };

  static constexpr int kInterstitialCooldown = 60;
  /// The most gems one video may pay; a configuration asking for more pays nothing.
  static constexpr int kMaxRewardGems = 1000000;

  /// The seconds a key cools down after a confirmed video at `position` (0 for an unknown one).
  [[nodiscard]] static int CooldownSeconds(int position);
  /// The announcement of a video at `position` reported at `now`, confirmed `delay` seconds later.
  [[nodiscard]] static PendingReward ForPlacement(int position, std::string countdownKey, std::int64_t now, int delay,
                                                  const engine::Json& gameConfig);
  /// The game configuration of a run without another: the one the game ships with.
  [[nodiscard]] static engine::Json DefaultGameConfig();
};

}  // namespace devserver
