#pragma once
// The battle's meat refill.
#include <any>
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace game {

class Meat;
class Player;

/// At `OnStartGame` empties the unit list, gives the price of the first unit of the player's age
/// and starts the refill: one point every `Player::CaculateTimeMeat()` seconds of game time, the
/// next point's growth shown in `progress`. `OnStopGame` ends the refill.
class MeatManager : public engine::Component {
 public:
  /// The battle's meat (`MeatVM`'s).
  std::shared_ptr<Meat> meat;
  /// The player (`PlayerVM`'s), taken at creation.
  std::shared_ptr<Player> player;

  /// Bus handler: resets the meat and starts the refill.
  void OnStartGame(const std::any& obj);
  /// Bus handler: ends the refill (a running progress tween may still fill the bar).
  void OnStopGame(const std::any& obj);
  /// The refill, point after point, until stopped.
  engine::Routine RecoveryMeat();
  /// Sets `meat.progress`.
  void SetProgress(float Progress);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
