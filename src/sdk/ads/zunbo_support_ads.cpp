/*
 * Routes the game's ad calls to one current adapter, which is looked up anew on each call. A flow
 * already started therefore stays with the adapter that began it, while the next call goes to
 * whichever is installed by then. Popup handlers are stored inside the adapter and do not move
 * when another is installed, so register them after the adapter is set and unregister them while
 * the same one is current. IsHasAds is the exception: it reads the login profile and asks no
 * adapter.
 */
#include "sdk/ads/zunbo_support_ads.h"

#include <exception>
#include <utility>

#include "engine/base/log.h"
#include "sdk/ads/zunbo_ads_null.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"

namespace zunbo::ZunboSupport {
namespace {

// The placeholder is held by value, so there is an adapter to return even when the pointer is
// null. The pointer does not own its target.
struct AdsState {
  ZunboAdsNull placeholder;
  IZunboAds* adapter = nullptr;
  std::function<void()> firstRewardPopUpOpener;
};

// One function-local instance, built on first use, so calls made during static initialization find
// it ready.
AdsState& State() {
  static AdsState state;
  return state;
}

}  // namespace

IZunboAds& zunboAds() {
  AdsState& state = State();
  return state.adapter ? *state.adapter : state.placeholder;
}

void SetZunboAds(IZunboAds* adapter) { State().adapter = adapter; }

IZunboAds& NullAds() { return State().placeholder; }

// Hands back the adapter's own task without awaiting it, so its result and timing reach the caller
// unchanged.
engine::Task<ZunboResutlAds> ShowVideoRewardAsync(RewardAdsPosition position, std::string rewardAdCDType,
                                                  std::string placement) {
  return zunboAds().ShowVideoRewardAsync(position, std::move(rewardAdCDType), std::move(placement));
}

engine::Task<ZunboResutlAds> ShowRewardIntersitialAsync(RewardAdsPosition adsPosition) {
  return zunboAds().ShowRewardInterstitialAsync(adsPosition);
}

engine::Task<bool> ShowInterstitialAdAsync(std::string placement, std::string interstitialAdCDType) {
  return zunboAds().ShowInterstitialAdAsync(std::move(placement), std::move(interstitialAdCDType));
}

void ShowBanner(ZunboBannerPosition position, std::string placement, AdBannerSize bannerSize,
                BannerCustomSize customSize) {
  zunboAds().ShowBanner(position, std::move(placement), bannerSize, customSize);
}

void HideBanner() { zunboAds().HideBanner(); }

void ShowOpenAppAd(std::function<void()> onActionClosed) {
  IZunboAds& ads = zunboAds();
  // Cleared even when no new callback is given; otherwise one left from an earlier call would run
  // when this ad closes.
  ads.OnOpenAdClosed().Clear();
  // Added before the ad is requested, so an adapter that closes it at once already finds the
  // callback.
  if (onActionClosed) ads.OnOpenAdClosed().Add(std::move(onActionClosed));
  // The placeholder's NotImplemented ends here, since it derives from std::exception through
  // std::logic_error.
  try {
    ads.ShowOpenAppAD();
  } catch (const std::exception& e) {
    // The game asks at scene start; an adapter without app-open ads must not stop that scene.
    engine::Log::Error(std::string("ShowOpenAppAd: ") + e.what());
  }
}

bool IsConsentFormAvailable() { return false; }

void ShowConsentForm() {}

void ShowPopUpFirstReward() {
  if (const auto& opener = State().firstRewardPopUpOpener) {
    const auto open = opener;  // the popup may install another opener while it opens
    open();
    return;
  }
  engine::Log::Error("ShowPopUpFirstReward: no first-reward popup is installed");
}

void SetFirstRewardPopUpOpener(std::function<void()> opener) { State().firstRewardPopUpOpener = std::move(opener); }

void RegisterORewardInterstitialAdEvent(IZunboAds::PopupEvent::Handler showingAd,
                                        IZunboAds::StatusEvent::Handler watchAdCompleteStatus) {
  zunboAds().OnStartShowingRewardInterstitial().Add(std::move(showingAd));
  zunboAds().OnReceiveInterstitialRewardAdStatus().Add(std::move(watchAdCompleteStatus));
}

// The handlers have to equal the registered ones, and both are removed from the adapter current
// now, not from the one that was current at registration.
void UnRegisterORewardInterstitialAdEvent(const IZunboAds::PopupEvent::Handler& ShowingAd,
                                          const IZunboAds::StatusEvent::Handler& watchAdCompleteStatus) {
  zunboAds().OnStartShowingRewardInterstitial().Remove(ShowingAd);
  zunboAds().OnReceiveInterstitialRewardAdStatus().Remove(watchAdCompleteStatus);
}

void RegisterCountDownPopUpInterstitialAdEvent(IZunboAds::PopupEvent::Handler showPopUp,
                                               IZunboAds::PopupEvent::Handler closePopup) {
  zunboAds().OnShowPopUpReadyToZunbo().Add(std::move(showPopUp));
  zunboAds().OnClosePopUpReadyToZunbo().Add(std::move(closePopup));
}

void UnRegisterCountDownPopUpInterstitialAdEvent(const IZunboAds::PopupEvent::Handler& showPopUp,
                                                 const IZunboAds::PopupEvent::Handler& closePopup) {
  zunboAds().OnShowPopUpReadyToZunbo().Remove(showPopUp);
  zunboAds().OnClosePopUpReadyToZunbo().Remove(closePopup);
}

void RegisterFirstRewardPopUpInterstitialAdEvent(IZunboAds::PopupEvent::Handler closePopup) {
  zunboAds().OnCloseFirstRewardPopUp().Add(std::move(closePopup));
}

void UnRegisterFirstRewardPopUpInterstitialAdEvent(const IZunboAds::PopupEvent::Handler& closePopup) {
  zunboAds().OnCloseFirstRewardPopUp().Remove(closePopup);
}

bool IsRewardedVideoAvailable() { return zunboAds().IsRewardedVideoAvailable(); }

bool IsLoadBanner() { return zunboAds().IsLoadBanner(); }

bool IsBannerDisplay() { return zunboAds().IsBannerDisplay(); }

// Without a profile the answer is false, and the null test has to come first because the settings
// are read through the pointer. One of the two networks is enough; the content of its settings is
// not looked at.
bool IsHasAds() {
  const ZunboUser* user = ZunboLoginSupport::User();
  return user && (user->ironSource.has_value() || user->adMob.has_value());
}

}  // namespace zunbo::ZunboSupport
