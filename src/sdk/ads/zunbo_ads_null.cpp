/*
 * Each coroutine ignores its arguments and returns a fixed success, so game code that awaits an ad
 * flow runs on as if the ad had been shown.
 */
#include "sdk/ads/zunbo_ads_null.h"

namespace zunbo {

engine::Task<> ZunboAdsNull::Init() { co_return; }

engine::Task<ZunboResutlAds> ZunboAdsNull::ShowVideoRewardAsync(RewardAdsPosition, std::string, std::string) {
  co_return ZunboResutlAds::CreateResultSuccess();
}

engine::Task<bool> ZunboAdsNull::ShowInterstitialAdAsync(std::string, std::string) { co_return true; }

engine::Task<ZunboResutlAds> ZunboAdsNull::ShowRewardInterstitialAsync(RewardAdsPosition) {
  co_return ZunboResutlAds::CreateResultSuccess();
}

// Throws from the call itself, not through a task.
void ZunboAdsNull::ShowOpenAppAD() {
  throw NotImplemented("ShowOpenAppAD is not implemented by the placeholder ad adapter");
}

}  // namespace zunbo
