#pragma once
// The placeholder ad adapter the facade holds until a real one is installed: every rewarded flow
// succeeds at once and every interstitial counts as shown, without showing anything or asking the
// server; no rewarded video is ever available; the app-open ad is not implemented.
#include <stdexcept>

#include "sdk/ads/zunbo_ads_store.h"

namespace zunbo {

class ZunboAdsNull : public ZunboAdsStore {
 public:
  /// What ShowOpenAppAD throws.
  class NotImplemented : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  /// Completes at once.
  [[nodiscard]] engine::Task<> Init() override;
  /// A successful result at once.
  [[nodiscard]] engine::Task<ZunboResutlAds> ShowVideoRewardAsync(RewardAdsPosition position,
                                                                  std::string rewardAdCDType,
                                                                  std::string placement) override;
  /// Nothing.
  void ShowBanner(ZunboBannerPosition, std::string, AdBannerSize, BannerCustomSize) override {}
  /// Nothing.
  void HideBanner() override {}
  /// True at once.
  [[nodiscard]] engine::Task<bool> ShowInterstitialAdAsync(std::string placement,
                                                           std::string intersitialAdCDType) override;
  /// A successful result at once.
  [[nodiscard]] engine::Task<ZunboResutlAds> ShowRewardInterstitialAsync(RewardAdsPosition adsPosition) override;
  /// False.
  [[nodiscard]] bool IsRewardedVideoAvailable() override { return false; }
  /// Throws NotImplemented.
  void ShowOpenAppAD() override;
};

}  // namespace zunbo
