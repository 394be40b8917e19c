/*
 * Plays an ad network in memory: calls change the state of a unit at once, while the events that
 * tell of it are raised later, from callbacks queued through After. A load goes from Load or
 * LoadBanner to FinishLoad, which either readies an ad under a fresh auction id or reports no
 * fill. A show moves the ready ad into open_, from where Watched and CloseAd take it to its reward
 * and its close. Init must have started a unit before it can load. Banner generations and the ids
 * of open ads let late callbacks notice that their subject is gone.
 */
#include "platform/mediation/simulated_mediation_service.h"

#include <cstddef>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"

namespace platform {
namespace {

// The separator goes before each element but the first: two units give "[RewardedVideo, Banner]",
// none gives "[]".
std::string UnitList(const std::vector<MediationAdUnit>& units) {
  std::string out = "[";
  for (std::size_t i = 0; i < units.size(); ++i) out += (i ? ", " : "") + ToString(units[i]);
  return out + "]";
}

}  // namespace

SimulatedMediationService::SimulatedMediationService() {
  Of(MediationAdUnit::Banner).loadDelay = 0.5;
  Of(MediationAdUnit::Interstitial).revenue = 0.01;
  Of(MediationAdUnit::RewardedVideo).revenue = 0.02;
  Of(MediationAdUnit::Banner).revenue = 0.001;
}

SimulatedMediationService::~SimulatedMediationService() = default;

void SimulatedMediationService::After(double seconds, std::function<void()> fn) {
  // The callback holds only a weak reference, which expires with the service; fn usually captures
  // this, so running it after that would touch a destroyed object.
  std::weak_ptr<char> alive = alive_;
  engine::Scheduler::CallAfterUnscaled(seconds, [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

// Reads the network and auction id as they are now, so callers that defer an event take the info
// first and capture it.
MediationAdInfo SimulatedMediationService::InfoOf(MediationAdUnit unit) const {
  return MediationAdInfo{unit, network_, Of(unit).auctionId};
}

MediationPlacement SimulatedMediationService::PlacementOf(const std::string& placement) const {
  const auto it = rewards_.find(placement);
  if (it != rewards_.end()) return it->second;
  return MediationPlacement{placement, "Reward", 1};
}

// With kKeptCalls at 256, the call that finds 512 entries erases the oldest 257, leaving 255, and
// its own push makes 256.
void SimulatedMediationService::Record(std::string call) {
  // Trimmed in steps, so a call costs no more than a push on average.
  if (calls_.size() >= 2 * kKeptCalls)
    calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(calls_.size() - kKeptCalls + 1));
  calls_.push_back(std::move(call));
}

void SimulatedMediationService::SetUserId(const std::string& userId) {
  Record("SetUserId(" + userId + ")");
  user_id_ = userId;
}

bool SimulatedMediationService::Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) {
  // Logged before the checks, so a refused Init appears in the call log too, while init_calls_
  // holds accepted ones only.
  Record("Init(" + UnitList(adUnits) + ")");
  if (appKey.empty() || adUnits.empty()) {
    engine::Log::Error("SimulatedMediationService: Init refused: " +
                       std::string(appKey.empty() ? "empty app key" : "no ad units"));
    return false;
  }
  init_calls_.push_back(InitCall{appKey, adUnits});
  // Units count as started right away, so a load requested before the completion event is
  // accepted.
  for (const auto unit : adUnits) Of(unit).started = true;
  // Completion is raised once per service: a further Init, while the first is pending or after it
  // completed, only starts its units.
  if (!init_pending_ && !init_completed_) {
    init_pending_ = true;
    After(init_delay_, [this] {
      init_pending_ = false;
      init_completed_ = true;
      events_.onSdkInitializationCompleted.Invoke();
      // The manual flag is read when the delay ends, so a switch made after Init but before
      // completion still counts.
      if (!manual_rewarded_ && Of(MediationAdUnit::RewardedVideo).started) Load(MediationAdUnit::RewardedVideo);
    });
  }
  return true;
}

void SimulatedMediationService::ValidateIntegration() {
  Record("ValidateIntegration()");
  integration_validated_ = true;
  engine::Log::Info("SimulatedMediationService: integration of " + network_ + " is complete");
}

void SimulatedMediationService::SetManualLoadRewardedVideo(bool manual) {
  Record(std::string("SetManualLoadRewardedVideo(") + (manual ? "true" : "false") + ")");
  manual_rewarded_ = manual;
}

void SimulatedMediationService::SetPauseState(bool paused) {
  Record(std::string("SetPauseState(") + (paused ? "true" : "false") + ")");
  paused_ = paused;
}

void SimulatedMediationService::FailNextShows(MediationAdUnit unit, int count, std::string description) {
  // Replaces what is left of an earlier count instead of adding to it; a negative count means
  // none.
  Of(unit).failShows = count < 0 ? 0 : count;
  Of(unit).showFailure = std::move(description);
}

void SimulatedMediationService::SetPlacementReward(const std::string& placement, std::string rewardName, int amount) {
  rewards_[placement] = MediationPlacement{placement, std::move(rewardName), amount};
}

void SimulatedMediationService::SetPlacementCapped(const std::string& placement, bool capped) {
  if (capped) capped_.insert(placement);
  else capped_.erase(placement);
}

void SimulatedMediationService::SetImpressionRevenue(MediationAdUnit unit, double revenue, std::string precision) {
  Of(unit).revenue = revenue;
  Of(unit).precision = std::move(precision);
}

// --- loading ---

void SimulatedMediationService::Load(MediationAdUnit unit) {
  Record(unit == MediationAdUnit::Interstitial ? "LoadInterstitial()" : "LoadRewardedVideo()");
  Unit& u = Of(unit);
  // An unstarted unit still gets an answer, deferred so that it arrives after the caller has
  // returned.
  if (!u.started) {
    After(0, [this, unit] { LoadFailed(unit, {MediationError::Code::NotInitialised, "the ad unit was not started"}); });
    return;
  }
  // A repeated request stays in the call log but starts no timer, raises no event and leaves the
  // load count alone.
  if (u.loading || u.ready) return;
  u.loading = true;
  ++u.loads;
  const int generation = u.generation;
  After(u.loadDelay, [this, unit, generation] {
    if (Of(unit).generation == generation) FinishLoad(unit);
  });
}

void SimulatedMediationService::FinishLoad(MediationAdUnit unit) {
  Unit& u = Of(unit);
  u.loading = false;
  // Both settings are read when the load ends, so changes made while it runs apply. The counter
  // goes down even with fill off: after FailNextLoads(unit, 2) two loads fail, and the third
  // succeeds if fill is on.
  if (u.failLoads > 0 || !u.fill) {
    if (u.failLoads > 0) --u.failLoads;
    LoadFailed(unit, {MediationError::Code::NoFill, "no network had an ad to offer"});
    return;
  }
  // One counter serves all units and moves only on success, so the first ad loaded is "auction-1"
  // whatever its unit.
  u.auctionId = "auction-" + std::to_string(++next_auction_);
  const MediationAdInfo info = InfoOf(unit);
  switch (unit) {
    case MediationAdUnit::Banner:
      // State is set before the event is raised, so a handler can call DisplayBanner straight
      // away; the same holds for ready and the show calls below.
      banner_.loaded = true;
      banner_.loading = false;
      events_.bannerOnAdLoaded.Invoke(info);
      break;
    case MediationAdUnit::Interstitial:
      u.ready = true;
      events_.interstitialOnAdReady.Invoke(info);
      break;
    case MediationAdUnit::RewardedVideo:
      u.ready = true;
      events_.rewardedVideoOnAdAvailable.Invoke(info);
      break;
  }
}

// Reached only from callbacks that are already deferred, so it raises its event directly. Rewarded
// videos have no load-failed event: the error is dropped and they are reported as unavailable.
void SimulatedMediationService::LoadFailed(MediationAdUnit unit, const MediationError& error) {
  switch (unit) {
    case MediationAdUnit::Banner:
      banner_.loading = false;
      events_.bannerOnAdLoadFailed.Invoke(error);
      break;
    case MediationAdUnit::Interstitial: events_.interstitialOnAdLoadFailed.Invoke(error); break;
    case MediationAdUnit::RewardedVideo: events_.rewardedVideoOnAdUnavailable.Invoke(); break;
  }
}

// --- full-screen ads ---

void SimulatedMediationService::Show(MediationAdUnit unit, const std::string& placement) {
  Record((unit == MediationAdUnit::Interstitial ? "ShowInterstitial(" : "ShowRewardedVideo(") + placement + ")");
  Unit& u = Of(unit);
  using C = MediationError::Code;
  // The order of the checks decides which error is reported. A capped placement or another open ad
  // leaves the loaded ad ready for a later show; only the scripted failure below uses it up.
  if (!u.ready) return ShowFailed(unit, {C::NotReady, "no ad is loaded"});
  if (capped_.count(placement))
    return ShowFailed(unit, {C::PlacementCapped, "placement '" + placement + "' is capped"});
  if (open_) return ShowFailed(unit, {C::AlreadyShowing, "another ad is on screen"});
  if (u.failShows > 0) {
    --u.failShows;
    u.ready = false;
    return ShowFailed(unit, {C::ShowFailed, u.showFailure});
  }
  // Ready is cleared as the show starts, so the next ad of this unit can load while this one is on
  // screen.
  u.ready = false;
  const int id = ++next_open_;
  open_ = Open{unit, placement, InfoOf(unit), engine::Time::UnscaledTime() + ad_duration_, false, id};
  // Copied because open_ may be reset, or hold another ad, before the callback runs.
  const MediationAdInfo info = open_->info;
  After(0, [this, unit, placement, info] {
    if (unit == MediationAdUnit::Interstitial) {
      events_.interstitialOnAdOpened.Invoke(info);
      events_.interstitialOnAdShowSucceeded.Invoke(info);
    } else {
      events_.rewardedVideoOnAdOpened.Invoke(info);
      // The shown video is used up, so the unit reports that none is available.
      events_.rewardedVideoOnAdUnavailable.Invoke();
    }
    RaiseImpression(unit, placement);
  });
  After(ad_duration_, [this, id] { Watched(id); });
}

// Ends every refused show. Error and info are captured by value, since the caller's temporaries
// are gone when the event is raised.
void SimulatedMediationService::ShowFailed(MediationAdUnit unit, const MediationError& error) {
  const MediationAdInfo info = InfoOf(unit);
  After(0, [this, unit, error, info] {
    if (unit == MediationAdUnit::Interstitial) events_.interstitialOnAdShowFailed.Invoke(error, info);
    else events_.rewardedVideoOnAdShowFailed.Invoke(error, info);
  });
}

void SimulatedMediationService::Watched(int id) {
  // Closing an ad does not cancel its timer. If ad 1 is closed early and ad 2 is open when that
  // timer fires, the ids differ and ad 2 is left alone.
  if (!open_ || open_->id != id) return;  // closed early
  open_->watched = true;
  // The reward is raised here directly while CloseAd defers its event, which keeps the reward
  // ahead of the close.
  if (open_->unit == MediationAdUnit::RewardedVideo && reward_granted_)
    events_.rewardedVideoOnAdRewarded.Invoke(PlacementOf(open_->placement), open_->info);
  if (auto_close_) CloseAd();
}

bool SimulatedMediationService::CloseAd() {
  if (!open_) return false;
  // Copied before the reset, as the event needs the ad's data later. Clearing open_ now lets
  // another ad be shown before the closed event is out.
  const Open closed = *open_;
  open_.reset();
  After(0, [this, closed] {
    if (closed.unit == MediationAdUnit::Interstitial) events_.interstitialOnAdClosed.Invoke(closed.info);
    else events_.rewardedVideoOnAdClosed.Invoke(closed.info);
    // Runs after the closed handlers, so one that switches to manual loading prevents this load.
    if (closed.unit == MediationAdUnit::RewardedVideo && !manual_rewarded_) Load(MediationAdUnit::RewardedVideo);
  });
  return true;
}

// The ad stays open, so it can be clicked repeatedly, with an event for each click.
bool SimulatedMediationService::ClickAd() {
  if (!open_) return false;
  const Open clicked = *open_;
  After(0, [this, clicked] {
    if (clicked.unit == MediationAdUnit::Interstitial) events_.interstitialOnAdClicked.Invoke(clicked.info);
    else events_.rewardedVideoOnAdClicked.Invoke(PlacementOf(clicked.placement), clicked.info);
  });
  return true;
}

std::optional<SimulatedMediationService::ShowingAd> SimulatedMediationService::Showing() const {
  if (!open_) return std::nullopt;
  // The timer may fire later than endsAt: with an end at 12.0 and a clock at 12.5 the difference
  // is -0.5, reported as 0.
  const double left = open_->watched ? 0 : open_->endsAt - engine::Time::UnscaledTime();
  return ShowingAd{open_->unit, open_->placement, left < 0 ? 0 : left, open_->watched};
}

// Revenue and precision are read as the event is raised, not when the ad was loaded.
void SimulatedMediationService::RaiseImpression(MediationAdUnit unit, const std::string& placement) {
  const Unit& u = Of(unit);
  events_.onImpressionDataReady.Invoke(
      MediationImpressionData{u.auctionId, unit, network_, placement, u.revenue, u.precision});
}

// --- banners ---

void SimulatedMediationService::LoadBanner(const MediationBannerSize& size, MediationBannerPosition position) {
  Record("LoadBanner(" + size.ToString() + ", " + ToString(position) + ")");
  // Comes before the checks, so even a refused request removes the current banner and silences a
  // load in progress.
  ClearBanner();
  banner_.size = size;
  banner_.position = position;
  using C = MediationError::Code;
  // Being constexpr, it can be used in the lambdas below without a capture.
  constexpr auto unit = MediationAdUnit::Banner;
  if (!Of(unit).started) {
    After(0, [this] { LoadFailed(unit, {C::NotInitialised, "the ad unit was not started"}); });
    return;
  }
  if (!size.IsValid()) {
    After(0, [this, size] { LoadFailed(unit, {C::InvalidSize, "banner size " + size.ToString() + " is not valid"}); });
    return;
  }
  Unit& u = Of(unit);
  banner_.loading = true;
  u.loading = true;
  ++u.loads;
  // The load remembers its generation: started at 3, it is dropped if ClearBanner has since made
  // it 4.
  const int generation = u.generation;
  After(u.loadDelay, [this, generation] {
    if (Of(unit).generation != generation) return;  // destroyed or replaced meanwhile
    Of(unit).loading = false;
    FinishLoad(unit);
  });
}

void SimulatedMediationService::DisplayBanner() {
  Record("DisplayBanner()");
  // Displaying a visible banner changes nothing, but displaying it again after HideBanner counts
  // once more and raises another impression.
  if (!banner_.loaded || banner_.visible) return;
  banner_.visible = true;
  ++banner_displays_;
  After(0, [this] { RaiseImpression(MediationAdUnit::Banner, ""); });
}

void SimulatedMediationService::HideBanner() {
  Record("HideBanner()");
  banner_.visible = false;
}

void SimulatedMediationService::DestroyBanner() {
  Record("DestroyBanner()");
  ClearBanner();
}

// Shared by a new load, a destroy and a dismissal. Raising the generation is what stops a pending
// load from reporting; the flags alone would not, as its timer still fires.
void SimulatedMediationService::ClearBanner() {
  Unit& u = Of(MediationAdUnit::Banner);
  ++u.generation;
  u.loading = false;
  banner_.loading = banner_.loaded = banner_.visible = false;
  banner_screen_ = false;
}

bool SimulatedMediationService::IsBannerPlacementCapped(const std::string& placement) const {
  // The same set makes full-screen shows fail; loading or displaying a banner does not consult it.
  return capped_.count(placement) > 0;
}

bool SimulatedMediationService::ClickBanner(bool leavesApplication) {
  if (!banner_.visible) return false;
  const MediationAdInfo info = InfoOf(MediationAdUnit::Banner);
  // Set before the events go out, so DismissBannerScreen works at once; a click that leaves the
  // application opens no view to dismiss.
  if (!leavesApplication) banner_screen_ = true;
  After(0, [this, info, leavesApplication] {
    events_.bannerOnAdClicked.Invoke(info);
    if (leavesApplication) events_.bannerOnAdLeftApplication.Invoke(info);
    else events_.bannerOnAdScreenPresented.Invoke(info);
  });
  return true;
}

bool SimulatedMediationService::DismissBannerScreen() {
  if (!banner_screen_) return false;
  const MediationAdInfo info = InfoOf(MediationAdUnit::Banner);
  // Cleared now and not in the callback, where it would wipe a banner requested in the meantime.
  ClearBanner();
  After(0, [this, info] { events_.bannerOnAdScreenDismissed.Invoke(info); });
  return true;
}

}  // namespace platform
