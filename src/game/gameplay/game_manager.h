#pragma once
// The battle controller of the game scene: whether a battle runs, the enemy kills, the result
// and its reward, the player's map progression, and the connectivity flag other screens consult.
#include <any>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/async/routine.h"
#include "game/model/binding_status.h"

namespace game {

class Army;

/// One per game scene. A battle runs from `OnStartGame` to `OnStopGame`; on the stop it decides win
/// or loss, pays the reward through the result popup, and on a win advances the map level (and
/// starts a new cycle after the last stage). `OnEndGame` restarts the music.
class GameManager : public engine::Component {
 public:
  /// Seconds of game time between two connectivity checks.
  static constexpr double kInternetCheckInterval = 1.0;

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

  bool _hasInternet = false;
  static inline engine::WeakRef<GameManager> _instance;
};

}  // namespace game
