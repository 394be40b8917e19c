#pragma once
// The facade's ad operations: the ad adapter, banners, interstitials, rewarded videos, the
// app-open ad, consent, the game's ad popup events and the first-reward popup. Each forwards to
// the installed adapter (the placeholder ZunboAdsNull until the mediation adapter is installed).
#include <functional>
#include <string>

#include "engine/async/task.h"
#include "sdk/ads/i_zunbo_ads.h"
#include "sdk/ads/zunbo_resutl_ads.h"

namespace zunbo::ZunboSupport {

/// A banner position kept with the facade; nothing reads or writes it.
inline ZunboBannerPosition bannerPosition{};

/// The current ad adapter; never null.
[[nodiscard]] IZunboAds& zunboAds();
/// Installs an adapter (not owned; it must outlive its installation or uninstall itself); null
/// restores the placeholder.
void SetZunboAds(IZunboAds* adapter);
/// The placeholder adapter of this process.
[[nodiscard]] IZunboAds& NullAds();

/// The adapter's rewarded video flow.
[[nodiscard]] engine::Task<ZunboResutlAds> ShowVideoRewardAsync(RewardAdsPosition position, std::string rewardAdCDType,
                                                                std::string placement);
/// The adapter's rewarded interstitial flow.
[[nodiscard]] engine::Task<ZunboResutlAds> ShowRewardIntersitialAsync(RewardAdsPosition adsPosition);
/// The adapter's interstitial flow: true when the ad was shown.
[[nodiscard]] engine::Task<bool> ShowInterstitialAdAsync(std::string placement, std::string interstitialAdCDType);
/// Shows a banner; `customSize` (width, height) is read for AdBannerSize::Custom only.
void ShowBanner(ZunboBannerPosition position, std::string placement, AdBannerSize bannerSize = AdBannerSize::Default,
                BannerCustomSize customSize = {0, 0});
/// Hides the banner.
void HideBanner();
/// Makes `onActionClosed` the adapter's only app-open-closed callback, then asks the adapter for
/// an app-open ad. An adapter that cannot show one has its error logged; the callback then never
/// runs.
void ShowOpenAppAd(std::function<void()> onActionClosed);
/// Whether a consent form can be shown: always false.
[[nodiscard]] bool IsConsentFormAvailable();
/// Shows the consent form: nothing to show.
void ShowConsentForm();
/// Opens the first-reward popup through the installed opener; logged when none is installed.
void ShowPopUpFirstReward();
/// Installs what ShowPopUpFirstReward() runs (the popup's opener); empty removes it.
void SetFirstRewardPopUpOpener(std::function<void()> opener);

/// Adds (Register) or removes one registration of (UnRegister) the game's handlers of the
/// adapter's popup events. Handlers are compared by owner and operation (engine::Delegate).
void RegisterORewardInterstitialAdEvent(IZunboAds::PopupEvent::Handler showingAd,
                                        IZunboAds::StatusEvent::Handler watchAdCompleteStatus);
void UnRegisterORewardInterstitialAdEvent(const IZunboAds::PopupEvent::Handler& ShowingAd,
                                          const IZunboAds::StatusEvent::Handler& watchAdCompleteStatus);
void RegisterCountDownPopUpInterstitialAdEvent(IZunboAds::PopupEvent::Handler showPopUp,
                                               IZunboAds::PopupEvent::Handler closePopup);
void UnRegisterCountDownPopUpInterstitialAdEvent(const IZunboAds::PopupEvent::Handler& showPopUp,
                                                 const IZunboAds::PopupEvent::Handler& closePopup);
void RegisterFirstRewardPopUpInterstitialAdEvent(IZunboAds::PopupEvent::Handler closePopup);
void UnRegisterFirstRewardPopUpInterstitialAdEvent(const IZunboAds::PopupEvent::Handler& closePopup);

/// The adapter's answer: a rewarded video is ready.
[[nodiscard]] bool IsRewardedVideoAvailable();
/// The adapter's banner flags.
[[nodiscard]] bool IsLoadBanner();
[[nodiscard]] bool IsBannerDisplay();
/// A profile exists and carries ironSource keys or AdMob settings.
[[nodiscard]] bool IsHasAds();

}  // namespace zunbo::ZunboSupport
