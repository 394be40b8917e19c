#pragma once
// The battle controller of the game scene: whether a battle runs, the enemy kills, the result
// and its reward, the player's map progression, and the connectivity flag other screens consult.
// It also wires the scene to the SDK: the app-open ad and the bottom banner at the start (hidden
// during battles), the newbie gift offered once per device, the rewarded interstitial's busy
// overlay, and the reconnection (profile reload or a new login, the offerwalls) when the network
// comes back.
#include <any>
#include <memory>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/model/binding_status.h"
#include "sdk/networld/zunbo_result_request.h"

namespace game {

class Army;

/// One per game scene. A battle runs from `OnStartGame` to `OnStopGame`; on the stop it decides win
/// or loss, pays the reward through the result popup, and on a win advances the map level (and
/// starts a new cycle after the last stage). `OnEndGame` restarts the music.
class GameManager : public engine::Component {
 public:
  /// Seconds of game time between two connectivity checks.
  static constexpr double kInternetCheckInterval = 1.0;
  /// Preference: 1 once the newbie gift popup was offered on this device.
  static constexpr const char* kShowNewbieGiftDialog = "ShowNewbieGiftDialog";
  /// Placement of the bottom banner.
  static constexpr const char* kBannerPlacement = "Banner";

  /// The scene's battle controller, set when it is created; null when there is none.
  [[nodiscard]] static GameManager* Instance() { return _instance.get(); }

  /// True from `OnStartGame` until `OnStopGame`.
  bool isPlayGame = false;
  /// The `Team` value of the side that fell in the last stopped battle; -1 after a win is handled.
  int homeLose = -1;
  /// Enemy units killed in the current battle.
  int countKillEnemy = 0;

  /// Whether the device had network reachability at the last check (false until the first one).
  [[nodiscard]] bool HasInternet() const { return _hasInternet; }
  /// Whether the scene's controller exists and saw a connection at its last check: what screens
  /// ask before an ad or a server action.
  [[nodiscard]] static bool IsOnline() { return Instance() && Instance()->HasInternet(); }
  /// True when the engine reports any network reachability.
  [[nodiscard]] bool CheckInternet() const;

  /// Bus handler: a battle starts.
  void OnStartGame(const std::any& obj);
  /// Bus handler: a base fell; `obj` holds its `Team`. Ignored when no battle is running, so a
  /// late hit on the other base after the stop does not decide the battle a second time.
  void OnStopGame(const std::any& obj);
  /// Bus handler: back home after the result.
  void OnEndGame(const std::any& obj);
  /// `ArmyVM` callback: counts enemy units that leave the list (they only leave by dying).
  void CountKillEnemy(const std::shared_ptr<Army>& army, BindingStatus status);
  /// Offers the newbie gift popup once per device: when it was never offered here and the profile
  /// offers a gift not yet taken. Records the offer.
  void CheckShowNewbieGift();
  /// Shows the bottom banner (placement "Banner", default size), unless the player bought no-ads.
  static void ShowBottomBanner();
  /// Whether the profile records the no-ads purchase (false without a profile).
  [[nodiscard]] static bool BuyNoAds();
  /// The coin reward of the battle that just stopped: the stage reward on a win, else its share in
  /// proportion to the enemy kills over the stage's unit count (0 for a count of 0).
  [[nodiscard]] int CaculateReward(bool isWin) const;

 protected:
  /// Becomes the instance, subscribes to the bus and `ArmyVM`, starts the connectivity watch.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Every second of game time, re-reads the reachability and announces a change.
  engine::Routine WatchInternet();
  /// After the network came back: reloads the profile once (logging in again when there is no
  /// session or it lapsed), restarts the offerwalls, then announces `InternetConnected` with
  /// `ProfileReloaded`. A failure is logged and announces nothing: `HasInternet` goes back to
  /// false, so the watch tries again a second later while the network is there.
  engine::Task<> ReconnectAsync();
  /// The reload (or the login) of a reconnection; its outcome.
  static engine::Task<zunbo::ZunboResultRequest> ReloadOrLogInAsync();
  /// The scene-start ads and hooks: app-open ad, banner, newbie gift, the SDK's popup events.
  void InstallSdkHooks();
  void RemoveSdkHooks();
  /// SDK events: the interstitial countdown popup (nothing to do), the rewarded interstitial.
  void OnCountDownPopUpShow() {}
  void OnCountDownPopUpClose() {}
  void OnRewardInterstitialShowing();
  void OnRewardInterstitialWatched(bool watched);
  engine::Task<> RefreshAfterRewardAsync();

  bool _hasInternet = false;
  /// Counts the reconnections started; only the latest may change `_hasInternet` or announce.
  int reconnections_ = 0;
  static inline engine::WeakRef<GameManager> _instance;
};

}  // namespace game
