/*
 * Connects a mediation service to the ad hooks of the base class. Init gives the profile's keys to
 * the service and binds the handlers; after that, requests go out through the Show methods and
 * outcomes come back as service events, which are relayed to listeners, reported to tracking or
 * passed to the waiting flow through CallHook. Each ad kind keeps an id that is made for an
 * impression and reused for its click and completion reports. The banner's loaded, displayed and
 * wanted states are shared by ShowBanner, HideBanner, DisplayBanner and the banner events, so
 * changing one of these affects the others.
 */
#include "sdk/ironsource/zunbo_support_ironsource.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/loop/time.h"
#include "platform/mediation/simulated_mediation_service.h"
#include "sdk/ads/zunbo_ads_startup.h"
#include "sdk/modules/ads/ad_name.h"
#include "sdk/modules/helper/service_slot.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {
namespace {

using platform::MediationAdUnit;

using MediationService = ServiceSlot<platform::IMediationService, platform::SimulatedMediationService>;

// Called by both InstallStartupHook and Create, so the factory is in place before either of them
// can lead to an adapter being created.
void RegisterFactory() {
  ZunboAdsStartup::SetAdapterFactory(
      [](engine::GameObject& object) -> ZunboAdsBase* { return object.AddComponent<ZunboSupportIronsource>(); });
}

/// Removes the owner's handler from the list and, when `add`, adds it once.
template <class T, class Method, class... A>
void Bind(engine::DelegateList<void(A...)>& list, T* owner, Method T::*handler, bool add) {
  const engine::Delegate<void(A...)> delegate(owner, handler);
  // Removing until nothing matches clears duplicates too: with two registrations the loop removes
  // both, and the add below leaves exactly one. Binding again is therefore harmless.
  while (list.Remove(delegate)) {
  }
  if (add) list.Add(delegate);
}

}  // namespace

std::shared_ptr<platform::IMediationService> ZunboSupportIronsource::Service() { return MediationService::Get(); }

void ZunboSupportIronsource::UseService(std::shared_ptr<platform::IMediationService> service) {
  MediationService::Use(std::move(service));
}

void ZunboSupportIronsource::InstallStartupHook() {
  RegisterFactory();
  ZunboAdsStartup::InstallStartupHook();
}

ZunboSupportIronsource* ZunboSupportIronsource::Create() {
  RegisterFactory();
  // The cast gives null when CreateAdapter returns nothing or an adapter of another type.
  return dynamic_cast<ZunboSupportIronsource*>(ZunboAdsStartup::CreateAdapter());
}

platform::MediationBannerPosition ZunboSupportIronsource::MapPosition(ZunboBannerPosition position) {
  return position == ZunboBannerPosition::TOP ? platform::MediationBannerPosition::Top
                                              : platform::MediationBannerPosition::Bottom;
}

platform::MediationBannerSize ZunboSupportIronsource::MapSize(AdBannerSize size, BannerCustomSize customSize) {
  switch (size) {
    case AdBannerSize::MediumRectangle: return platform::MediationBannerSize::Rectangle();
    case AdBannerSize::AnchoredAdaptive: return platform::MediationBannerSize::Smart();
    case AdBannerSize::Custom: return platform::MediationBannerSize::Custom(customSize.first, customSize.second);
    // Default and each size class without its own case load as the standard banner, so a newly
    // added AdBannerSize lands here without any error.
    default: return platform::MediationBannerSize::Banner();
  }
}

// --- scene behaviour ---

void ZunboSupportIronsource::Awake() {
  // The adapter that woke last takes the slot, unlike a scheme where the first one keeps it.
  instance = this;
  // Only a root object is marked here; under a parent, surviving a scene change depends on that
  // parent.
  if (!gameObject()->Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ZunboSupportIronsource::OnEnable() {
  // Bound here and not in StartService, which binds the other events only after the service has
  // started: a completion raised inside the service's Init would be missed there.
  Bind(_service->Events().onSdkInitializationCompleted, this, &ZunboSupportIronsource::OnSdkInitializationCompleted,
       true);
}

void ZunboSupportIronsource::OnDisable() {
  // The ad events stay bound while the component is disabled, so an ad already on screen can still
  // end its flow.
  Bind(_service->Events().onSdkInitializationCompleted, this, &ZunboSupportIronsource::OnSdkInitializationCompleted,
       false);
}

void ZunboSupportIronsource::OnDestroy() {
  // The service outlives the adapter: nothing of it may call back into a destroyed component.
  BindServiceEvents(false);
  // A newer adapter may have taken the slot in its Awake, and destroying an older one must not
  // clear it.
  if (instance == this) instance = nullptr;
  ZunboAdsBase::OnDestroy();
}

void ZunboSupportIronsource::OnApplicationPause(bool paused) { _service->SetPauseState(paused); }

void ZunboSupportIronsource::Update() {
  // No time accumulates before a successful start, so the first check comes a full interval after
  // it.
  if (!isInit) return;
  // Unscaled time keeps the reload checks running while the game's time scale is 0.
  _timeCur += engine::Time::UnscaledDeltaTime();
  // With frames of 0.5 s, nine frames give 4.5 and return here; the tenth reaches 5.0 and runs the
  // check.
  if (_timeCur < _timeReloadAds) return;
  if (!_service->IsInterstitialReady()) _service->LoadInterstitial();
  if (!_service->IsRewardedVideoAvailable()) _service->LoadRewardedVideo();
  // Reset to 0 and not reduced by the interval, so one long frame of 20 s causes one check, not
  // four in a row.
  _timeCur = 0;
}

// --- start-up ---

engine::Task<> ZunboSupportIronsource::Init() {
  // A failed start leaves isInit false, so calling Init again retries it. The work is done before
  // the returned task is handed out.
  if (!isInit) isInit = StartService();
  return engine::CompletedTask();
}

bool ZunboSupportIronsource::StartService() {
  const ZunboUser* user = ZunboSupport::GetUser();
  if (!user) {
    engine::Log::Error("ZunboSupportIronsource: cannot start the mediation service without a profile");
    return false;
  }
  // The keys are optional in the profile, so this test must precede the dereference below.
  if (!user->ironSource) {
    engine::Log::Error("ZunboSupportIronsource: the profile has no ironSource keys; ads stay off");
    return false;
  }
  const IronSourceKey& keys = *user->ironSource;
  // Set ahead of the Init calls, so that the service knows the user when it starts.
  _service->SetUserId(user->adsId);
  bool started = false;
  // A non-empty appId takes precedence, and the keys per ad unit are then not read.
  if (keys.appId.empty()) {
    // One key per ad unit; a unit without its key stays off while the others run.
    const std::pair<const std::string*, MediationAdUnit> units[] = {{&keys.reward, MediationAdUnit::RewardedVideo},
                                                                    {&keys.interstitial, MediationAdUnit::Interstitial},
                                                                    {&keys.banner, MediationAdUnit::Banner}};
    // With a reward and a banner key but no interstitial key, this makes two Init calls and logs
    // one error; the start counts as successful if either call is accepted.
    for (const auto& [key, unit] : units) {
      if (key->empty()) {
        engine::Log::Error("ZunboSupportIronsource: no ironSource key for " + platform::ToString(unit));
        continue;
      }
      // The flag only goes from false to true, so a later refusal does not undo an earlier
      // success.
      if (_service->Init(*key, {unit})) started = true;
      else
        engine::Log::Error("ZunboSupportIronsource: the mediation service refused the " + platform::ToString(unit) +
                           " key");
    }
  } else {
    started = _service->Init(keys.appId,
                             {MediationAdUnit::RewardedVideo, MediationAdUnit::Interstitial, MediationAdUnit::Banner});
    if (!started) engine::Log::Error("ZunboSupportIronsource: the mediation service refused the app key");
  }
  if (!started) {
    engine::Log::Error("ZunboSupportIronsource: the mediation service did not start");
    return false;
  }
  _service->ValidateIntegration();
  // In manual mode rewarded videos are requested by this adapter, which happens in Update; no
  // request for one is made here.
  _service->SetManualLoadRewardedVideo(true);
  // Bound before the first load, so that its ready or failed event is not missed, and only after a
  // successful start.
  BindServiceEvents(true);
  _service->LoadInterstitial();
  return true;
}

void ZunboSupportIronsource::BindServiceEvents(bool add) {
  using Self = ZunboSupportIronsource;
  // One list serves both directions, so a handler added to it is also removed in OnDestroy. A
  // handler bound elsewhere needs its own removal.
  auto& e = _service->Events();
  Bind(e.bannerOnAdLoaded, this, &Self::BannerOnAdLoadedEvent, add);
  Bind(e.bannerOnAdLoadFailed, this, &Self::BannerOnAdLoadFailedEvent, add);
  Bind(e.bannerOnAdClicked, this, &Self::BannerOnAdClickedEvent, add);
  Bind(e.bannerOnAdScreenPresented, this, &Self::BannerOnAdScreenPresentedEvent, add);
  Bind(e.bannerOnAdScreenDismissed, this, &Self::BannerOnAdScreenDismissedEvent, add);
  Bind(e.bannerOnAdLeftApplication, this, &Self::BannerOnAdLeftApplicationEvent, add);
  Bind(e.rewardedVideoOnAdOpened, this, &Self::RewardedVideoOnAdOpenedEvent, add);
  Bind(e.rewardedVideoOnAdClosed, this, &Self::RewardedVideoOnAdClosedEvent, add);
  Bind(e.rewardedVideoOnAdAvailable, this, &Self::RewardedVideoOnAdAvailable, add);
  Bind(e.rewardedVideoOnAdUnavailable, this, &Self::RewardedVideoOnAdUnavailable, add);
  Bind(e.rewardedVideoOnAdShowFailed, this, &Self::RewardedVideoOnAdShowFailedEvent, add);
  Bind(e.rewardedVideoOnAdRewarded, this, &Self::RewardedVideoOnAdRewardedEvent, add);
  Bind(e.rewardedVideoOnAdClicked, this, &Self::RewardedVideoOnAdClickedEvent, add);
  Bind(e.interstitialOnAdReady, this, &Self::InterstitialOnAdReadyEvent, add);
  Bind(e.interstitialOnAdLoadFailed, this, &Self::InterstitialOnAdLoadFailed, add);
  Bind(e.interstitialOnAdOpened, this, &Self::InterstitialOnAdOpenedEvent, add);
  Bind(e.interstitialOnAdClicked, this, &Self::InterstitialOnAdClickedEvent, add);
  Bind(e.interstitialOnAdShowSucceeded, this, &Self::InterstitialOnAdShowSucceededEvent, add);
  Bind(e.interstitialOnAdShowFailed, this, &Self::InterstitialOnAdShowFailedEvent, add);
  Bind(e.interstitialOnAdClosed, this, &Self::InterstitialOnAdClosedEvent, add);
  // Adding is left to OnEnable, but removal covers this event too, so that OnDestroy leaves no
  // handler of this adapter behind.
  if (!add) Bind(e.onSdkInitializationCompleted, this, &Self::OnSdkInitializationCompleted, false);
}

// The relay is static, so listeners can subscribe before an adapter exists and stay subscribed
// when it is replaced.
void ZunboSupportIronsource::OnSdkInitializationCompleted() { onInitializationCompleted.Invoke(); }

// --- showing ---

bool ZunboSupportIronsource::IsRewardedVideoAvailable() { return _service->IsRewardedVideoAvailable(); }

void ZunboSupportIronsource::ShowInterstitialAd(const std::string& placement) {
  if (_service->IsInterstitialReady()) {
    // The outcome arrives later, through InterstitialOnAdShowSucceededEvent or
    // InterstitialOnAdShowFailedEvent.
    _service->ShowInterstitial(placement);
    return;
  }
  engine::Log::Info(kNoInterstitial);
  // No service event follows when nothing was shown, so the waiting flow has to be ended here.
  CallHook(InterstitialOnAdFailed);
}

void ZunboSupportIronsource::ShowRewardAds(const std::string& placement) {
  if (_service->IsRewardedVideoAvailable()) {
    // The result comes from the rewarded, closed or show-failed event, not from this call.
    _service->ShowRewardedVideo(placement);
    return;
  }
  CallHook(RewardedOnAdFailed);
  engine::Log::Info(kNoRewardedVideo);
}

// --- banners ---

void ZunboSupportIronsource::ShowBanner(ZunboBannerPosition position, std::string placement, AdBannerSize bannerSize,
                                        BannerCustomSize customSize) {
  // The custom size counts only for Custom: going from (0, 0) to (300, 60) with MediumRectangle
  // does not reload, with Custom it does. While a banner is still loading IsLoadBanner is false,
  // so another ShowBanner drops that load and starts a new one.
  const bool newLoad = (bannerSize == AdBannerSize::Custom && customSize != previousCustomSize) || !IsLoadBanner() ||
                       position != bannerPosition || bannerSize != currentBannerSize;
  // Placement and wish are stored before any load starts, because BannerOnAdLoadedEvent reads them
  // to decide whether and for which placement to display.
  _bannerPlacement = std::move(placement);
  _bannerWanted = true;
  if (!newLoad) {
    DisplayBanner(_bannerPlacement);
    return;
  }
  _service->DestroyBanner();
  SetIsLoadBanner(false);
  SetIsBannerDisplay(false);  // the old banner went with it
  _service->LoadBanner(MapSize(bannerSize, customSize), MapPosition(position));
  // Remembered for the comparison above even if the load fails later; the false loaded flag then
  // still forces a new load.
  bannerPosition = position;
  currentBannerSize = bannerSize;
  previousCustomSize = customSize;
}

void ZunboSupportIronsource::HideBanner() {
  _service->HideBanner();
  // Also stops a banner still loading from appearing by itself. The loaded flag is left alone, so
  // a ShowBanner with the same size and position displays at once without a new load.
  _bannerWanted = false;
  SetIsBannerDisplay(false);
}

void ZunboSupportIronsource::DisplayBanner(const std::string& placement) {
  // An empty placement skips the cap check. A capped one returns before the display flag changes,
  // so nothing is counted.
  if (!placement.empty() && _service->IsBannerPlacementCapped(placement)) {
    engine::Log::Info("Banner placement '" + placement + "' đã bị giới hạn hiển thị!");
    return;
  }
  _service->DisplayBanner();
  // Counts a banner once per appearance: show, show sends one pair of reports, while show, hide,
  // show sends two pairs with different ids.
  if (IsLoadBanner() && !IsBannerDisplay()) {
    uUidBanner = engine::crypto::NewGuid();
    RequestTrackingAdShowSuccess(AdName::Banner, uUidBanner);
    // Sent together with the show report, under the same id, since none of the banner events sends
    // a completion.
    RequestTrackingAdCompleteSuccess(AdName::Banner, uUidBanner);
  }
  SetIsBannerDisplay(true);
}

// --- the service's events ---

void ZunboSupportIronsource::BannerOnAdLoadedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("BannerOnAdLoadedEvent");
  // Must precede DisplayBanner, which sends the impression reports only for a loaded banner.
  SetIsLoadBanner(true);
  // A banner hidden while it loaded stays hidden until the next ShowBanner.
  if (_bannerWanted) DisplayBanner(_bannerPlacement);
  bannerOnAdLoadedEvent.Invoke();
}

void ZunboSupportIronsource::BannerOnAdLoadFailedEvent(const platform::MediationError& error) {
  engine::Log::Info("BannerOnAdLoadFailedEvent");
  engine::Log::Error(error.ToString());
  // After a failed load started by ShowBanner the loaded flag is still false, so the next
  // ShowBanner loads again. No retry starts here.
  SetIsBannerDisplay(false);
  bannerOnAdLoadFailedEvent.Invoke();
}

void ZunboSupportIronsource::BannerOnAdClickedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("BannerOnAdClickedEvent");
  bannerOnAdClickedEvent.Invoke();
  RequestTrackingAdTypeClick(AdName::Banner, uUidBanner);
}

void ZunboSupportIronsource::BannerOnAdScreenPresentedEvent(const platform::MediationAdInfo&) const {
  engine::Log::Info("BannerOnAdScreenPresentedEvent");
  bannerOnAdScreenPresentedEvent.Invoke();
}

void ZunboSupportIronsource::BannerOnAdScreenDismissedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("BannerOnAdScreenDismissedEvent");
  // Clearing both flags makes the next ShowBanner load a new banner, even with unchanged size and
  // position.
  SetIsLoadBanner(false);
  SetIsBannerDisplay(false);
  bannerOnAdScreenDismissedEvent.Invoke();
}

void ZunboSupportIronsource::BannerOnAdLeftApplicationEvent(const platform::MediationAdInfo&) const {
  bannerOnAdLeftApplicationEvent.Invoke();
}

void ZunboSupportIronsource::InterstitialOnAdReadyEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("InterstitialOnAdReadyEvent");
  interstitialOnAdReadyEvent.Invoke();
}

void ZunboSupportIronsource::InterstitialOnAdLoadFailed(const platform::MediationError&) {
  engine::Log::Info("InterstitialOnAdLoadFailed");
  interstitialOnAdLoadFailed.Invoke();
}

void ZunboSupportIronsource::InterstitialOnAdOpenedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("InterstitialOnAdOpenedEvent");
  interstitialOnAdOpenedEvent.Invoke();
  // The click and close handlers report under this id, which ties them to this impression until
  // the next interstitial opens.
  uUidIntersitial = engine::crypto::NewGuid();
  RequestTrackingAdShowSuccess(AdName::InterstitialAd, uUidIntersitial);
}

void ZunboSupportIronsource::InterstitialOnAdClickedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("InterstitialOnAdClickedEvent");
  interstitialOnAdClickedEvent.Invoke();
  RequestTrackingAdTypeClick(AdName::InterstitialAd, uUidIntersitial);
}

void ZunboSupportIronsource::InterstitialOnAdShowFailedEvent(const platform::MediationError&,
                                                             const platform::MediationAdInfo&) {
  engine::Log::Info("InterstitialOnAdShowFailedEvent");
  // Only the waiting flow is told; the next interstitial is requested by the periodic check in
  // Update.
  CallHook(InterstitialOnAdFailed);
}

void ZunboSupportIronsource::InterstitialOnAdClosedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("InterstitialOnAdClosedEvent");
  interstitialOnAdClosedEvent.Invoke();
  RequestTrackingAdCompleteSuccess(AdName::InterstitialAd, uUidIntersitial);
}

void ZunboSupportIronsource::InterstitialOnAdShowSucceededEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("InterstitialOnAdShowSucceededEvent");
  // The flow succeeds once the ad is shown, without waiting for the close; the tracking reports
  // follow the opened and closed events instead.
  CallHook(InterstitialOnAdSuccess);
}

void ZunboSupportIronsource::RewardedVideoOnAdAvailable(const platform::MediationAdInfo&) const {
  engine::Log::Info("RewardedVideoOnAdAvailable");
  rewardedVideoOnAdAvailable.Invoke();
}

// Only passes the news on; a replacement is requested by Update at its next check.
void ZunboSupportIronsource::RewardedVideoOnAdUnavailable() const {
  engine::Log::Info("RewardedVideoOnAdUnavailable");
  rewardedVideoOnAdUnavailable.Invoke();
}

void ZunboSupportIronsource::RewardedVideoOnAdOpenedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("RewardedVideoOnAdOpenedEvent");
  rewardedVideoOnAdOpenedEvent.Invoke();
  // Cleared at opening as well as at closing, so a reward left over from a video whose close was
  // never reported cannot hide a failure of this one.
  _rewardGranted = false;
  uUidReward = engine::crypto::NewGuid();
  RequestTrackingAdShowSuccess(AdName::VideoRewardAds, uUidReward);
}

// Opened, rewarded, closed gives only the success hook, from the reward event; opened, closed
// gives the failure hook here. The completion report is sent in both cases.
void ZunboSupportIronsource::RewardedVideoOnAdClosedEvent(const platform::MediationAdInfo&) {
  engine::Log::Info("RewardedVideoOnAdClosedEvent");
  rewardedVideoOnAdClosedEvent.Invoke();
  RequestTrackingAdCompleteSuccess(AdName::VideoRewardAds, uUidReward);
  // Closed without earning the reward (the service reports a reward before the close): the
  // waiting flow ends with a failure instead of waiting for ever.
  if (!_rewardGranted) CallHook(RewardedOnAdFailed);
  _rewardGranted = false;
}

void ZunboSupportIronsource::RewardedVideoOnAdRewardedEvent(const platform::MediationPlacement& placement,
                                                            const platform::MediationAdInfo&) {
  engine::Log::Info("RewardedVideoOnAdRewardedEvent : PlacementName " + placement.placementName + "/ Reward" +
                    std::to_string(placement.rewardAmount));
  // Set before the hook runs, so that a close event raised from inside the hook already sees the
  // reward as granted.
  _rewardGranted = true;
  CallHook(RewardedOnAdSuccess);
}

void ZunboSupportIronsource::RewardedVideoOnAdShowFailedEvent(const platform::MediationError&,
                                                              const platform::MediationAdInfo&) {
  engine::Log::Info("RewardedVideoOnAdShowFailedEvent");
  CallHook(RewardedOnAdFailed);
}

void ZunboSupportIronsource::RewardedVideoOnAdClickedEvent(const platform::MediationPlacement&,
                                                           const platform::MediationAdInfo&) {
  engine::Log::Info("RewardedVideoOnAdClickedEvent");
  rewardedVideoOnAdClickedEvent.Invoke();
  // Reported under the id made at opening, so the click belongs to the same impression as the show
  // report.
  RequestTrackingAdTypeClick(AdName::VideoRewardAds, uUidReward);
}

}  // namespace zunbo
