#pragma once
// The ad adapter interface the facade holds: banners, interstitials, rewarded videos, rewarded
// interstitials and app-open ads, whatever ad network serves them. ZunboAdsBase implements the
// server half of every flow once; ZunboAdsNull stands in until a real adapter is installed.
// Main thread only.
#include <string>
#include <utility>

#include "engine/async/task.h"
#include "engine/base/delegate_list.h"
#include "sdk/ads/zunbo_resutl_ads.h"
#include "sdk/modules/ads/ad_banner_size.h"
#include "sdk/modules/ads/reward_ads_position.h"
#include "sdk/modules/ads/zunbo_banner_position.h"

namespace zunbo {

/// Width and height of a Custom banner, in the ad network's units.
using BannerCustomSize = std::pair<int, int>;

class IZunboAds {
 public:
  /// The game's popup callbacks. Adapters keep them; the game adds and removes handlers through
  /// the facade (handlers are kept in order, duplicates allowed, a removal takes the last equal).
  using PopupEvent = engine::DelegateList<void()>;
  using StatusEvent = engine::DelegateList<void(bool)>;

  IZunboAds() = default;
  IZunboAds(const IZunboAds&) = delete;  // the facade refers to one live adapter
  IZunboAds& operator=(const IZunboAds&) = delete;
  virtual ~IZunboAds() = default;

  /// A banner is loaded.
  [[nodiscard]] virtual bool IsLoadBanner() const = 0;
  virtual void SetIsLoadBanner(bool value) = 0;
  /// A banner is on screen.
  [[nodiscard]] virtual bool IsBannerDisplay() const = 0;
  virtual void SetIsBannerDisplay(bool value) = 0;

  /// Prepares the ad network; completes when done (also when it failed, which is logged).
  [[nodiscard]] virtual engine::Task<> Init() = 0;
  /// The rewarded video flow: `rewardAdCDType` is an AdRewardType name, `placement` the network's
  /// placement. Completes with a successful result once the server confirmed the reward.
  [[nodiscard]] virtual engine::Task<ZunboResutlAds> ShowVideoRewardAsync(RewardAdsPosition position,
                                                                          std::string rewardAdCDType,
                                                                          std::string placement) = 0;
  /// Shows a banner; `customSize` is read only for AdBannerSize::Custom.
  virtual void ShowBanner(ZunboBannerPosition position, std::string placement, AdBannerSize bannerSize,
                          BannerCustomSize customSize) = 0;
  /// Hides the banner.
  virtual void HideBanner() = 0;
  /// The interstitial flow: true once the ad was shown. `intersitialAdCDType` (an
  /// AdInterstitialType name, or empty) names the cooldown the server restarts.
  [[nodiscard]] virtual engine::Task<bool> ShowInterstitialAdAsync(std::string placement,
                                                                   std::string intersitialAdCDType) = 0;
  /// The rewarded interstitial flow.
  [[nodiscard]] virtual engine::Task<ZunboResutlAds> ShowRewardInterstitialAsync(RewardAdsPosition adsPosition) = 0;
  /// A rewarded video is ready to show.
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() = 0;
  /// Shows an app-open ad.
  virtual void ShowOpenAppAD() = 0;

  /// The game's popup hooks, stored only: no adapter of this SDK fires them.
  [[nodiscard]] virtual PopupEvent& OnShowPopUpReadyToZunbo() = 0;
  [[nodiscard]] virtual PopupEvent& OnCloseFirstRewardPopUp() = 0;
  [[nodiscard]] virtual PopupEvent& OnClosePopUpReadyToZunbo() = 0;
  [[nodiscard]] virtual PopupEvent& OnStartShowingRewardInterstitial() = 0;
  [[nodiscard]] virtual StatusEvent& OnReceiveInterstitialRewardAdStatus() = 0;
  /// Called when an app-open ad closes.
  [[nodiscard]] virtual PopupEvent& OnOpenAdClosed() = 0;
};

}  // namespace zunbo
