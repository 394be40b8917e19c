#pragma once
// An in-process stand-in for the ad mediation service. Ads load after a delay of unscaled
// time and may find no fill, full-screen ads stay on screen for a set duration (then close by
// themselves, or wait for CloseAd when the front end shows them with a close button), a
// rewarded video grants its reward when watched to the end or not at all, shows can be made to
// fail, placements capped and banner loads refused. Every event is raised later on the main
// loop, in the order the service caused them; nothing is raised once the service is gone.
// Tests, the headless tools and the desktop game script it through the setters below.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/mediation/i_mediation_service.h"

namespace platform {

class SimulatedMediationService final : public IMediationService {
 public:
  /// The full-screen ad on screen.
  struct ShowingAd {
    MediationAdUnit unit = MediationAdUnit::Interstitial;
    std::string placement;
    /// Unscaled seconds until it has been watched to the end (0 once it has).
    double secondsLeft = 0;
    /// Watched to the end: closing it now keeps the reward.
    bool watched = false;
  };
  /// The banner as the user would see it.
  struct BannerState {
    bool loading = false;
    bool loaded = false;
    bool visible = false;
    MediationBannerSize size;
    MediationBannerPosition position = MediationBannerPosition::Bottom;
  };
  /// One accepted Init call.
  struct InitCall {
    std::string appKey;
    std::vector<MediationAdUnit> units;
  };

  SimulatedMediationService();
  ~SimulatedMediationService() override;
  SimulatedMediationService(const SimulatedMediationService&) = delete;  // pending events point at it
  SimulatedMediationService& operator=(const SimulatedMediationService&) = delete;

  [[nodiscard]] MediationEvents& Events() override { return events_; }
  void SetUserId(const std::string& userId) override;
  [[nodiscard]] bool Init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) override;
  void ValidateIntegration() override;
  void SetManualLoadRewardedVideo(bool manual) override;
  void SetPauseState(bool paused) override;
  void LoadInterstitial() override { Load(MediationAdUnit::Interstitial); }
  [[nodiscard]] bool IsInterstitialReady() const override { return Of(MediationAdUnit::Interstitial).ready; }
  void ShowInterstitial(const std::string& placement) override { Show(MediationAdUnit::Interstitial, placement); }
  void LoadRewardedVideo() override { Load(MediationAdUnit::RewardedVideo); }
  [[nodiscard]] bool IsRewardedVideoAvailable() const override { return Of(MediationAdUnit::RewardedVideo).ready; }
  void ShowRewardedVideo(const std::string& placement) override { Show(MediationAdUnit::RewardedVideo, placement); }
  void LoadBanner(const MediationBannerSize& size, MediationBannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  [[nodiscard]] bool IsBannerPlacementCapped(const std::string& placement) const override;

  // --- script ---
  /// Unscaled seconds from the first accepted Init to onSdkInitializationCompleted (0.2 by default).
  void SetInitDelay(double seconds) { init_delay_ = NonNegative(seconds); }
  /// Unscaled seconds a load of the unit takes (1 s by default, 0.5 s for banners).
  void SetLoadDelay(MediationAdUnit unit, double seconds) { Of(unit).loadDelay = NonNegative(seconds); }
  /// Whether loads of the unit find an ad (true by default); false makes every load fail with NoFill.
  void SetFill(MediationAdUnit unit, bool fill) { Of(unit).fill = fill; }
  /// The next `count` loads of the unit fail with NoFill; later ones follow SetFill.
  void FailNextLoads(MediationAdUnit unit, int count) { Of(unit).failLoads = count < 0 ? 0 : count; }
  /// The next `count` shows of a ready ad of the unit fail with ShowFailed and this description;
  /// the ad is used up by the attempt.
  void FailNextShows(MediationAdUnit unit, int count, std::string description = "The network failed to show the ad");
  /// Unscaled seconds a full-screen ad plays before it counts as watched (5 s by default).
  void SetAdDuration(double seconds) { ad_duration_ = NonNegative(seconds); }
  /// Whether a watched ad closes by itself (true by default); false leaves it open until CloseAd.
  void SetAutoClose(bool autoClose) { auto_close_ = autoClose; }
  /// Whether a rewarded video watched to the end grants its reward (true by default).
  void SetRewardGranted(bool granted) { reward_granted_ = granted; }
  /// The reward a placement grants ("Reward" x 1 for a placement never set).
  void SetPlacementReward(const std::string& placement, std::string rewardName, int amount);
  /// Caps (or uncaps) a placement: shows for it fail with PlacementCapped and the banner query says so.
  void SetPlacementCapped(const std::string& placement, bool capped);
  /// The network named in ad infos and impression data ("SimulatedNetwork" by default).
  void SetAdNetwork(std::string name) { network_ = std::move(name); }
  /// Revenue in US dollars reported for each impression of the unit, and its precision.
  void SetImpressionRevenue(MediationAdUnit unit, double revenue, std::string precision = "RATE");

  // --- the user's actions ---
  /// Closes the full-screen ad on screen (before it was watched to the end: no reward); false
  /// when none is open.
  bool CloseAd();
  /// Clicks the full-screen ad on screen; false when none is open.
  bool ClickAd();
  /// Clicks the visible banner: it opens a full-screen view, or leaves the application when
  /// `leavesApplication`; false without a visible banner.
  bool ClickBanner(bool leavesApplication = false);
  /// Closes the view a banner click opened, which removes the banner; false when none is open.
  bool DismissBannerScreen();

  // --- what the caller did ---
  /// Calls the log keeps at least: older ones are dropped, so a long run (every battle shows and
  /// loads ads) does not grow it without end.
  static constexpr std::size_t kKeptCalls = 256;
  /// The operations called, in order ("LoadBanner(SMART, Top)"), the latest `kKeptCalls` at
  /// least and at most twice as many; app keys are left out.
  [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
  /// The accepted Init calls with their keys.
  [[nodiscard]] const std::vector<InitCall>& InitCalls() const { return init_calls_; }
  /// Whether the unit was started by an accepted Init.
  [[nodiscard]] bool IsStarted(MediationAdUnit unit) const { return Of(unit).started; }
  /// Whether onSdkInitializationCompleted has been raised.
  [[nodiscard]] bool IsInitializationCompleted() const { return init_completed_; }
  [[nodiscard]] const std::string& UserId() const { return user_id_; }
  [[nodiscard]] bool IntegrationValidated() const { return integration_validated_; }
  [[nodiscard]] bool IsManualLoadRewardedVideo() const { return manual_rewarded_; }
  [[nodiscard]] bool IsPaused() const { return paused_; }
  /// Load requests of the unit that started a load (ignored requests not counted).
  [[nodiscard]] int LoadCount(MediationAdUnit unit) const { return Of(unit).loads; }
  /// Whether a load of the unit is in progress.
  [[nodiscard]] bool IsLoading(MediationAdUnit unit) const { return Of(unit).loading; }
  /// The full-screen ad on screen, if any.
  [[nodiscard]] std::optional<ShowingAd> Showing() const;
  [[nodiscard]] BannerState Banner() const { return banner_; }
  /// Times a hidden banner was put on screen.
  [[nodiscard]] int BannerDisplayCount() const { return banner_displays_; }

 private:
  struct Unit {
    bool started = false, loading = false, ready = false;
    double loadDelay = 1.0;
    bool fill = true;
    int failLoads = 0, failShows = 0;
    std::string showFailure;
    double revenue = 0;
    std::string precision = "RATE";
    int loads = 0;
    int generation = 0;  // bumped when a load in progress must report nothing
    std::string auctionId;
  };
  struct Open {
    MediationAdUnit unit = MediationAdUnit::Interstitial;
    std::string placement;
    MediationAdInfo info;
    double endsAt = 0;
    bool watched = false;
    int id = 0;
  };

  static double NonNegative(double v) { return v < 0 ? 0 : v; }
  [[nodiscard]] Unit& Of(MediationAdUnit unit) { return units_[static_cast<int>(unit)]; }
  [[nodiscard]] const Unit& Of(MediationAdUnit unit) const { return units_[static_cast<int>(unit)]; }
  [[nodiscard]] MediationAdInfo InfoOf(MediationAdUnit unit) const;
  [[nodiscard]] MediationPlacement PlacementOf(const std::string& placement) const;
  /// Runs `fn` after `seconds` of unscaled time on the main loop, unless the service is gone.
  void After(double seconds, std::function<void()> fn);
  void Load(MediationAdUnit unit);
  void FinishLoad(MediationAdUnit unit);
  void LoadFailed(MediationAdUnit unit, const MediationError& error);
  void Show(MediationAdUnit unit, const std::string& placement);
  void ShowFailed(MediationAdUnit unit, const MediationError& error);
  void Watched(int id);
  void RaiseImpression(MediationAdUnit unit, const std::string& placement);
  void ClearBanner();
  /// Appends to the call log, first dropping the oldest calls when it holds twice `kKeptCalls`.
  void Record(std::string call);

  MediationEvents events_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  Unit units_[3];
  std::optional<Open> open_;
  int next_open_ = 0, next_auction_ = 0;
  BannerState banner_;
  bool banner_screen_ = false;
  int banner_displays_ = 0;
  double init_delay_ = 0.2, ad_duration_ = 5.0;
  bool auto_close_ = true, reward_granted_ = true;
  bool manual_rewarded_ = false, paused_ = false, integration_validated_ = false;
  bool init_pending_ = false, init_completed_ = false;
  std::string user_id_, network_ = "SimulatedNetwork";
  std::map<std::string, MediationPlacement> rewards_;
  std::set<std::string> capped_;
  std::vector<std::string> calls_;
  std::vector<InitCall> init_calls_;
};

}  // namespace platform
