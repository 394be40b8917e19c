#include "sdk/modules/ads/ads_mob_key.h"

#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {

void from_json(const engine::Json& json, AdsMobKey& key) {
  using R = JsonValueReader;
  key.bannerId = R::String(json, "bannerId");
  key.interId = R::String(json, "interId");
  key.rewardedId = R::String(json, "rewardedId");
  key.nativeId = R::String(json, "nativeId");
  key.openId = R::String(json, "openId");
  key.minimumAdCountdown = R::Int(json, "minimumAdCountdown");
  key.rewardedInterstitialKey = R::String(json, "rewardedInterstitialKey");
  key.rewardedInterstitialWaiting = R::Int(json, "rewardedInterstitialWaiting");
  key.rewardedInterstitialCountdown = R::Int(json, "rewardedInterstitialCountdown");
  key.firstRewardAdStatus = R::Bool(json, "firstRewardAdStatus");
}

void to_json(engine::Json& json, const AdsMobKey& key) {
  json = engine::Json{{"bannerId", key.bannerId},
                      {"interId", key.interId},
                      {"rewardedId", key.rewardedId},
                      {"nativeId", key.nativeId},
                      {"openId", key.openId},
                      {"minimumAdCountdown", key.minimumAdCountdown},
                      {"rewardedInterstitialKey", key.rewardedInterstitialKey},
                      {"rewardedInterstitialWaiting", key.rewardedInterstitialWaiting},
                      {"rewardedInterstitialCountdown", key.rewardedInterstitialCountdown},
                      {"firstRewardAdStatus", key.firstRewardAdStatus}};
}

}  // namespace zunbo
