#pragma once
// The events a mediation service raises, one list of handlers each. Handlers have owner-and-
// operation identity, so a handler built afresh from the same owner and member operation
// removes a subscription. A service raises every event on the main loop, never from inside
// the call that caused it, and for one rewarded show raises the reward before the close.
#include "engine/base/delegate_list.h"
#include "platform/mediation/mediation_ad_info.h"
#include "platform/mediation/mediation_error.h"
#include "platform/mediation/mediation_impression_data.h"
#include "platform/mediation/mediation_placement.h"

namespace platform {

struct MediationEvents {
  template <class... Args>
  using Event = engine::DelegateList<void(Args...)>;

  /// The service finished starting the ad units it was given.
  Event<> onSdkInitializationCompleted;
  /// An impression's revenue record (full-screen ad opened, banner displayed).
  Event<const MediationImpressionData&> onImpressionDataReady;

  /// A banner finished loading; it is shown by DisplayBanner.
  Event<const MediationAdInfo&> bannerOnAdLoaded;
  Event<const MediationError&> bannerOnAdLoadFailed;
  Event<const MediationAdInfo&> bannerOnAdClicked;
  /// The banner opened a full-screen view (after a click) ...
  Event<const MediationAdInfo&> bannerOnAdScreenPresented;
  /// ... and the view closed; the banner is gone with it.
  Event<const MediationAdInfo&> bannerOnAdScreenDismissed;
  /// A click on the banner took the user out of the application.
  Event<const MediationAdInfo&> bannerOnAdLeftApplication;

  Event<const MediationAdInfo&> interstitialOnAdReady;
  Event<const MediationError&> interstitialOnAdLoadFailed;
  Event<const MediationAdInfo&> interstitialOnAdOpened;
  Event<const MediationAdInfo&> interstitialOnAdClicked;
  Event<const MediationAdInfo&> interstitialOnAdShowSucceeded;
  Event<const MediationError&, const MediationAdInfo&> interstitialOnAdShowFailed;
  Event<const MediationAdInfo&> interstitialOnAdClosed;

  /// A rewarded video became available to show.
  Event<const MediationAdInfo&> rewardedVideoOnAdAvailable;
  /// No rewarded video is available any more (shown, or a load failed).
  Event<> rewardedVideoOnAdUnavailable;
  Event<const MediationAdInfo&> rewardedVideoOnAdOpened;
  Event<const MediationAdInfo&> rewardedVideoOnAdClosed;
  /// The user watched the video to the end and earned the placement's reward.
  Event<const MediationPlacement&, const MediationAdInfo&> rewardedVideoOnAdRewarded;
  Event<const MediationError&, const MediationAdInfo&> rewardedVideoOnAdShowFailed;
  Event<const MediationPlacement&, const MediationAdInfo&> rewardedVideoOnAdClicked;
};

}  // namespace platform
