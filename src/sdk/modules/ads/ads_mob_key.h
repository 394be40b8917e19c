#pragma once
// AdMob settings delivered with the profile, with the first-reward switch.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct AdsMobKey {
  std::string bannerId;
  std::string interId;
  std::string rewardedId;
  std::string nativeId;
  std::string openId;
  int minimumAdCountdown = 0;
  std::string rewardedInterstitialKey;
  int rewardedInterstitialWaiting = 0;
  int rewardedInterstitialCountdown = 0;
  bool firstRewardAdStatus = false;
};

void from_json(const engine::Json& json, AdsMobKey& key);
void to_json(engine::Json& json, const AdsMobKey& key);

}  // namespace zunbo
