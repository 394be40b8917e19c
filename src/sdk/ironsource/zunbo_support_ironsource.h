#pragma once
// The ad adapter over the mediation service: banners, interstitials and rewarded videos. It
// starts the service with the keys the login delivered, keeps an interstitial and a rewarded
// video loaded (a check every 5 s of unscaled time), maps the SDK's banner positions and sizes
// onto the service's, turns the service's events into the flow hooks of ZunboAdsBase and sends
// the tracking report of every impression, click and completion. App-open ads and rewarded
// interstitials are not served (the base behaviour applies). Lives on the persistent scene
// object "Zunbo Ironsource"; the service is injected (UseService), a simulated one by default.
// Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "engine/base/delegate_list.h"
#include "platform/mediation/i_mediation_service.h"
#include "sdk/ads/zunbo_ads_base.h"

namespace zunbo {

class ZunboSupportIronsource : public ZunboAdsBase {
 public:
  using Relay = engine::DelegateList<void()>;

  /// Seconds of unscaled time between two reload checks.
  static constexpr float _timeReloadAds = 5.0f;
  /// Logged when an interstitial is asked for and none is ready ...
  static constexpr const char* kNoInterstitial = "Không có video";
  /// ... and when a rewarded video is asked for and none is available.
  static constexpr const char* kNoRewardedVideo = "không có video";

  /// The mediation service adapters talk to; a SimulatedMediationService until replaced.
  [[nodiscard]] static std::shared_ptr<platform::IMediationService> Service();
  /// Replaces the service for adapters created from now on; null restores a fresh simulated one.
  static void UseService(std::shared_ptr<platform::IMediationService> service);
  /// Registers this adapter as the one the ad start-up creates, and the start-up hook itself.
  static void InstallStartupHook();
  /// Registers this adapter and creates it at once: the persistent "Zunbo Ironsource" object,
  /// installed as the facade's ad adapter (see ZunboAdsStartup::CreateAdapter).
  static ZunboSupportIronsource* Create();

  /// The live adapter, or null.
  static inline ZunboSupportIronsource* instance = nullptr;
  /// Fired when the service reports that its initialisation completed.
  static inline Relay onInitializationCompleted;
  /// Relays of the service's interstitial events, for any listener.
  static inline Relay interstitialOnAdReadyEvent, interstitialOnAdLoadFailed, interstitialOnAdOpenedEvent,
      interstitialOnAdClickedEvent, interstitialOnAdClosedEvent;

  /// The service was started successfully.
  bool isInit = false;
  /// Custom size of the last banner load; (0, 0) before any.
  BannerCustomSize previousCustomSize{0, 0};
  /// Size of the last banner load.
  AdBannerSize currentBannerSize = AdBannerSize::Default;
  /// Position of the last banner load; no position before the first.
  static inline ZunboBannerPosition bannerPosition{};
  /// Seconds accumulated since the last reload check.
  float _timeCur = 0;
  /// Relays of the service's banner and rewarded-video events, for any listener.
  Relay bannerOnAdLoadedEvent, bannerOnAdLoadFailedEvent, bannerOnAdClickedEvent, bannerOnAdScreenPresentedEvent,
      bannerOnAdScreenDismissedEvent, bannerOnAdLeftApplicationEvent;
  Relay rewardedVideoOnAdAvailable, rewardedVideoOnAdUnavailable, rewardedVideoOnAdOpenedEvent,
      rewardedVideoOnAdClosedEvent, rewardedVideoOnAdClickedEvent;

  /// Starts the service with the profile's keys unless started; a failure is logged and leaves
  /// isInit false. Completes in both cases.
  [[nodiscard]] engine::Task<> Init() override;
  /// The service's answer.
  [[nodiscard]] bool IsRewardedVideoAvailable() override;
  /// Displays the loaded banner for `placement`, or loads a new one when the size, the custom
  /// size or the position changed or none is loaded (it is displayed once loaded).
  void ShowBanner(ZunboBannerPosition position, std::string placement, AdBannerSize bannerSize,
                  BannerCustomSize customSize) override;
  /// Hides the banner (it stays loaded), also one still loading.
  void HideBanner() override;
  /// Shows the ready interstitial, or reports the failure at once.
  void ShowInterstitialAd(const std::string& placement) override;
  /// Shows the available rewarded video, or reports the failure at once.
  void ShowRewardAds(const std::string& placement) override;

  /// The service's banner position for an SDK position: TOP at the top, anything else at the bottom.
  [[nodiscard]] static platform::MediationBannerPosition MapPosition(ZunboBannerPosition position);
  /// The service's banner size for an SDK size class (customSize read for Custom only).
  [[nodiscard]] static platform::MediationBannerSize MapSize(AdBannerSize size, BannerCustomSize customSize);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  /// The service start-up; false (logged) when the profile gives nothing to start it with.
  bool StartService();
  /// Removes every service handler of this adapter and, when `add`, registers each once.
  void BindServiceEvents(bool add);
  /// Displays the loaded banner unless the placement is capped; a banner that was not on screen
  /// counts as a new impression.
  void DisplayBanner(const std::string& placement);

  void OnSdkInitializationCompleted();
  void BannerOnAdLoadedEvent(const platform::MediationAdInfo& info);
  void BannerOnAdLoadFailedEvent(const platform::MediationError& error);
  void BannerOnAdClickedEvent(const platform::MediationAdInfo& info);
  void BannerOnAdScreenPresentedEvent(const platform::MediationAdInfo& info) const;
  void BannerOnAdScreenDismissedEvent(const platform::MediationAdInfo& info);
  void BannerOnAdLeftApplicationEvent(const platform::MediationAdInfo& info) const;
  void InterstitialOnAdReadyEvent(const platform::MediationAdInfo& info);
  void InterstitialOnAdLoadFailed(const platform::MediationError& error);
  void InterstitialOnAdOpenedEvent(const platform::MediationAdInfo& info);
  void InterstitialOnAdClickedEvent(const platform::MediationAdInfo& info);
  void InterstitialOnAdShowFailedEvent(const platform::MediationError& error, const platform::MediationAdInfo& info);
  void InterstitialOnAdClosedEvent(const platform::MediationAdInfo& info);
  void InterstitialOnAdShowSucceededEvent(const platform::MediationAdInfo& info);
  void RewardedVideoOnAdAvailable(const platform::MediationAdInfo& info) const;
  void RewardedVideoOnAdUnavailable() const;
  void RewardedVideoOnAdOpenedEvent(const platform::MediationAdInfo& info);
  void RewardedVideoOnAdClosedEvent(const platform::MediationAdInfo& info);
  void RewardedVideoOnAdRewardedEvent(const platform::MediationPlacement& placement,
                                      const platform::MediationAdInfo& info);
  void RewardedVideoOnAdShowFailedEvent(const platform::MediationError& error, const platform::MediationAdInfo& info);
  void RewardedVideoOnAdClickedEvent(const platform::MediationPlacement& placement,
                                     const platform::MediationAdInfo& info);

  /// Taken when the adapter is made, so that calls before it wakes reach the same service.
  std::shared_ptr<platform::IMediationService> _service = Service();
  /// Placement of the latest ShowBanner, displayed when its load completes.
  std::string _bannerPlacement;
  /// The game wants the banner on screen (ShowBanner since the last HideBanner).
  bool _bannerWanted = false;
  /// The rewarded video on screen has granted its reward.
  bool _rewardGranted = false;
};

}  // namespace zunbo
