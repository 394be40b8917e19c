#pragma once
// The ad mediation service as the SDK uses it: started with an app key per ad unit (or one
// for all), it loads and shows interstitials and rewarded videos by placement and banners of a
// size at a position, answers readiness and placement-cap queries, and reports what happens
// through its events (MediationEvents), always later on the main loop.
#include <string>
#include <vector>

#include "platform/mediation/mediation_ad_unit.h"
#include "platform/mediation/mediation_banner_position.h"
#include "platform/mediation/mediation_banner_size.h"
#include "platform/mediation/mediation_events.h"

namespace platform {

class IMediationService {
 public:
  virtual ~IMediationService() = default;

  /// The service's events, to subscribe to and unsubscribe from.
  [[nodiscard]] virtual MediationEvents& Events() = 0;

  /// The user id the networks see (set before Init).
  virtual void SetUserId(const std::string& userId) = 0;
  /// Starts the given ad units with the app key; false, and nothing starts, for an empty key or
  /// no units. onSdkInitializationCompleted follows. Starting a started unit again changes nothing.
  [[nodiscard]] virtual bool Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) = 0;
  /// Checks the integration of the networks and logs what it finds.
  virtual void ValidateIntegration() = 0;
  /// Manual: rewarded videos load only when asked (LoadRewardedVideo); otherwise the service
  /// keeps one loaded by itself.
  virtual void SetManualLoadRewardedVideo(bool manual) = 0;
  /// The application was paused (true) or resumed (false).
  virtual void SetPauseState(bool paused) = 0;

  /// Requests an interstitial; interstitialOnAdReady or interstitialOnAdLoadFailed follows. Does
  /// nothing while one is loading or ready.
  virtual void LoadInterstitial() = 0;
  [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
  /// Shows the ready interstitial for the placement: opened and show-succeeded follow, or
  /// show-failed (none ready, placement capped, another ad on screen, network failure).
  virtual void ShowInterstitial(const std::string& placement) = 0;

  /// Requests a rewarded video; rewardedVideoOnAdAvailable or rewardedVideoOnAdUnavailable
  /// follows. Does nothing while one is loading or available.
  virtual void LoadRewardedVideo() = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
  /// Shows the available rewarded video for the placement: opened, the reward when watched to
  /// the end, closed; or show-failed as for interstitials.
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  /// Loads a banner of the size at the position, replacing any current banner;
  /// bannerOnAdLoaded or bannerOnAdLoadFailed follows. A loaded banner stays hidden until
  /// DisplayBanner.
  virtual void LoadBanner(const MediationBannerSize& size, MediationBannerPosition position) = 0;
  /// Puts the loaded banner on screen; nothing without one.
  virtual void DisplayBanner() = 0;
  /// Takes the banner off screen; it stays loaded.
  virtual void HideBanner() = 0;
  /// Removes the banner, loaded or loading; a load in progress reports nothing.
  virtual void DestroyBanner() = 0;
  /// Whether the banner placement reached its display cap.
  [[nodiscard]] virtual bool IsBannerPlacementCapped(const std::string& placement) const = 0;
};

}  // namespace platform
