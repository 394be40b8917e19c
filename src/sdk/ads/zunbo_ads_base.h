#pragma once
// The ad adapter base: a component that runs the server half of every ad flow once, for every ad
// network. It tells the server which rewarded placement is about to play, waits for the network's
// verdict, confirms the reward with the server by polling (2, 5, 5, 5, 5 s of real time), reads
// back the ad cooldowns, refreshes the money balance, and reports impressions, clicks and
// completions for server-side tracking. It also reloads the profile when the application regains
// focus.
//
// A mediation adapter derives from it and fills the network half:
// - override ShowRewardAds / ShowInterstitialAd / ShowRewardIntersitialAds to show the network's
//   ad, and report the verdict through the hooks the flow installed before the call, with
//   CallHook: RewardedOnAdSuccess when the network grants the reward, InterstitialOnAdSuccess when
//   it reports the interstitial shown, RewardedIntersitialOnAdSuccess when it grants a rewarded
//   interstitial, and the matching *OnAdFailed when no ad is ready or the show fails. A flow waits
//   until one of its two hooks runs; the base versions report "no ad" at once.
// - override Init (start the network with the profile's keys), IsRewardedVideoAvailable,
//   ShowBanner / HideBanner (keeping the two banner flags), ShowOpenAppAD as it supports them.
// - call the tracking reports (RequestTrackingAd*) with the impression's id kept in uUid*.
// - an override of OnApplicationFocus or OnDestroy calls the base version.
// Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/base/json.h"
#include "engine/core/component.h"
#include "sdk/ads/zunbo_ads_store.h"

namespace zunbo {

class ZunboAdsBase : public engine::Component, public ZunboAdsStore {
 public:
  /// Seconds of real time waited before each of the five reward confirmation attempts.
  static constexpr std::array<double, 5> kRewardConfirmDelays = {2, 5, 5, 5, 5};
  /// Seconds of game time that must pass between two profile reloads on regaining focus.
  static constexpr float kFocusReloadInterval = 5.0f;
  /// Logged when a confirmation attempt finds no reward yet.
  static constexpr const char* kNoRewardRetrying = "không có phần thưởng, đang thử lại";
  /// Logged when a confirmed answer carries no "data" object, or "data" no "adsCountdown" object.
  static constexpr const char* kDataMissing = "Data field is missing in response.";
  static constexpr const char* kAdsCountdownMissing = "adsCountdown data is missing.";

  ZunboAdsBase() = default;
  ~ZunboAdsBase() override = default;

  // --- the flow hooks, installed by each show before the network call; unset ones are skipped ---
  std::function<void()> InterstitialOnAdSuccess, InterstitialOnAdFailed;
  std::function<void()> RewardedOnAdSuccess, RewardedOnAdFailed;
  std::function<void()> RewardedIntersitialOnAdSuccess, RewardedIntersitialOnAdFailed;

  /// Game time (seconds) of the last profile reload on regaining focus.
  float lastLoadTime = 0;
  /// Tracking id of the current impression of each format (a GUID in text form, set by adapters).
  std::string uUidBanner, uUidOpen, uUidIntersitial, uUidReward, uUidRewardIntersitial;

  // --- IZunboAds ---
  /// Announces the placement ({"typeAds"}), installs the rewarded-interstitial hooks and calls
  /// ShowRewardIntersitialAds; a granted ad is confirmed like a rewarded video (no cooldowns read)
  /// and always refreshes the money balance.
  [[nodiscard]] engine::Task<ZunboResutlAds> ShowRewardInterstitialAsync(RewardAdsPosition adsPosition) override;
  /// Completes at once; an adapter starts its network here.
  [[nodiscard]] engine::Task<> Init() override;
  /// False; an adapter answers for its network.
  [[nodiscard]] bool IsRewardedVideoAvailable() override { return false; }
  /// Nothing; an adapter shows an app-open ad here.
  void ShowOpenAppAD() override {}
  /// Nothing; an adapter shows its banner here.
  void ShowBanner(ZunboBannerPosition, std::string, AdBannerSize, BannerCustomSize) override {}
  /// Nothing; an adapter hides its banner here.
  void HideBanner() override {}
  /// ShowInterstitialAdAync.
  [[nodiscard]] engine::Task<bool> ShowInterstitialAdAsync(std::string placement,
                                                           std::string intersitialAdCDType) override;
  /// ShowRewardAdsAsync.
  [[nodiscard]] engine::Task<ZunboResutlAds> ShowVideoRewardAsync(RewardAdsPosition position,
                                                                  std::string rewardAdCDType,
                                                                  std::string placement) override;

  // --- the network half, filled by an adapter ---
  /// Shows the network's interstitial for `placement`; the base has none and calls
  /// InterstitialOnAdFailed.
  virtual void ShowInterstitialAd(const std::string& placement);
  /// Shows the network's rewarded video for `placement`; the base has none and calls
  /// RewardedOnAdFailed.
  virtual void ShowRewardAds(const std::string& placement);
  /// Shows a rewarded interstitial; the base has none and calls RewardedIntersitialOnAdFailed.
  virtual void ShowRewardIntersitialAds();

  // --- tracking reports (POST, fire and forget; nothing is sent without a profile) ---
  /// A click on the impression `uuid` of `adName` (an AdName). The server may ask the application
  /// to close: "isSuccess" true, "statusCode" 200 and "data"."close" 1 quit it at once.
  static void RequestTrackingAdTypeClick(const std::string& adName, const std::string& uuid);
  /// The impression was shown.
  static void RequestTrackingAdShowSuccess(const std::string& adName, const std::string& uuid);
  /// The impression was watched to its end.
  static void RequestTrackingAdCompleteSuccess(const std::string& adName, const std::string& uuid);

  /// Calls a copy of `hook` when it is set (the copy keeps it alive should the call replace it).
  static void CallHook(const std::function<void()>& hook);

 protected:
  /// The rewarded video flow: PUT the placement report {"typeAds", "typeAdsCountdown"}; without a
  /// transport success a failed result at once; else install the rewarded hooks, call
  /// ShowRewardAds(placement) and complete with the confirmation's result (failed when the
  /// network reports a failure). A reward granted at RewardAdsPosition::Shop refreshes the money.
  [[nodiscard]] engine::Task<ZunboResutlAds> ShowRewardAdsAsync(RewardAdsPosition position, std::string rewardAdCDType,
                                                                std::string placement);
  /// The interstitial flow: install the interstitial hooks, call ShowInterstitialAd(placement);
  /// once shown, report the interstitial with its cooldown key (when a type is given), read back
  /// the cooldowns and complete with true; false when the network reports a failure.
  [[nodiscard]] engine::Task<bool> ShowInterstitialAdAync(std::string placement, std::string intersitialAdCDType);

  /// Reloads the profile (not awaited) on regaining focus while logged in, at most once per
  /// kFocusReloadInterval seconds of game time.
  void OnApplicationFocus(bool focus) override;
  /// Completes every waiting flow with a failure and gives the facade back its placeholder when
  /// this adapter is the installed one.
  void OnDestroy() override;

 private:
  template <class T>
  struct Flow;
  template <class T>
  using FlowPtr = std::shared_ptr<Flow<T>>;

  template <class T>
  using Finish = std::function<void(T)>;

  /// Opens a flow of one format in `slot`: installs its two hooks (success hands `confirm` the
  /// flow's completion, failure completes it with `failure`), ends the still waiting flow it
  /// replaces with `failure`, calls `show` and gives the task of the flow's outcome.
  template <class T>
  static engine::Task<T> OpenFlow(FlowPtr<T>& slot, std::function<void()>& onAdSuccess,
                                  std::function<void()>& onAdFailed, T failure, std::function<void(Finish<T>)> confirm,
                                  const std::function<void()>& show);

  FlowPtr<ZunboResutlAds> _rewardedFlow;
  FlowPtr<ZunboResutlAds> _rewardedIntersitialFlow;
  FlowPtr<bool> _interstitialFlow;
};

}  // namespace zunbo
