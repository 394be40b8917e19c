/*
 * Turns a video's position into the pending reward the store is given: when it falls due, how long
 * its key cools down and how many gems it pays.
 */
#include "devserver/http/reward_rules.h"

#include "devserver/http/api_envelope.h"
#include "engine/base/log.h"

namespace devserver {
namespace {

/// The gems a configuration key grants: 0 when absent or not a whole number from 0 to the bound.
int GemsOf(const engine::Json& config, const char* key) {
  const auto value = ApiEnvelope::IntMember(config, key);
  if (!value) return 0;
  // Both ends are allowed: 1000000 is paid in full, while 1000001 is logged and pays 0 instead of
  // being cut to the bound.
  if (*value < 0 || *value > RewardRules::kMaxRewardGems) {
    engine::Log::Error(std::string("devserver: \"") + key + "\" is no gem amount from 0 to " +
                       std::to_string(RewardRules::kMaxRewardGems) + "; the video pays nothing");
    return 0;
  }
  return *value;
}

}  // namespace

int RewardRules::CooldownSeconds(int position) {
  switch (position) {
    case Normal: return 120;
    case Shop: return 300;
    case Intersitial: return 60;
    // FirstIntersitial lands here too, so its key gets no cooldown.
    default: return 0;
  }
}

PendingReward RewardRules::ForPlacement(int position, std::string countdownKey, std::int64_t now, int delay,
                                        const engine::Json& gameConfig) {
  PendingReward reward;
  reward.typeAds = position;
  reward.countdownKey = std::move(countdownKey);
  // Reported at 1000 with a delay of 2, the reward is due at 1002; at Shop its cooldown is 300
  // seconds.
  reward.dueAt = now + delay;
  reward.cooldownSeconds = CooldownSeconds(position);
  if (position == Shop) reward.gems = GemsOf(gameConfig, "rateAd5Minute");
  // The other positions keep the gems PendingReward starts with.
  if (position == FirstIntersitial) {
    reward.gems = GemsOf(gameConfig, "rateRewardedInterstitial");
    reward.firstRewardOnly = true;
  }
  return reward;
}

// The true "firstRewardAdStatus" also makes ProfileJson::Profile() add its "adMob" member.
engine::Json RewardRules::DefaultGameConfig() {
  return engine::Json{{"rate", 1},
                      {"rateRewardedInterstitial", 1},
                      {"delayLoading", 3},
                      {"firstRewardAdStatus", true},
                      {"rateAd5Minute", 1}};
}

}  // namespace devserver
