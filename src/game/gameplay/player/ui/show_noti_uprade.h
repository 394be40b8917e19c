#pragma once
// The badge on the home screen's upgrade button: lit while anything on the upgrades screen is
// affordable.
#include <memory>

#include "engine/core/component.h"
#include "game/model/binding_status.h"

namespace game {

class Army;
class Player;

/// Shows its own object when the player's coins cover the next food level, the next base-HP
/// level, the next age or the unlock of a locked unit of the current age; hides it otherwise.
/// Besides the coins it re-checks when a level, the age or an unlock record changes, because a
/// purchase takes the coins before it raises the level, and an age purchase makes the tracks
/// cheap again after the coins have been taken.
class ShowNotiUprade : public engine::Component {
 public:
  /// The player whose coins are checked.
  std::shared_ptr<Player> player;

  /// Shows the badge when any check holds for `money` (food, base HP, age, unlock, in that order).
  void CheckMoney(int money);
  /// A next food row exists and `money` covers its price.
  [[nodiscard]] bool CheckMoneyFood(int money) const;
  /// A next base-HP row exists and `money` covers its price.
  [[nodiscard]] bool CheckMoneyBaseHP(int money) const;
  /// A next age exists and `money` covers its price.
  [[nodiscard]] bool CheckMoneyAge(int money) const;
  /// Some record of `ArmyUnlockVM`, in order, is locked and `money` covers its unlock price.
  [[nodiscard]] bool CheckUnLock(int money) const;

 protected:
  /// Keeps the player, binds and checks the current coins.
  void Awake() override;
  /// Releases every binding.
  void OnDestroy() override;

 private:
  void Recheck();
  void OnLevelChange(int value);
  void OnUnlockChange(bool isOpen);
  void OnArmyChange(const std::shared_ptr<Army>& army, BindingStatus status);
  bool bound_ = false;
};

}  // namespace game
