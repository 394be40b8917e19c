#pragma once
// One row of the unit list of the upgrades screen: a unit's portrait, name and unlock price, and
// the button that unlocks it for coins.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class Army;
class ArmyUI;
class Player;

/// Shows one unlock record of `ArmyUnlockVM`. The button is shown while the unit is locked and
/// pressable while the player has the coins for it.
class ArmyUpgradeItem : public engine::Component {
 public:
  ArmyUpgradeItem() = default;

  // Set in the template.
  /// Parent of the portrait.
  engine::WeakRef<engine::GameObject> armyViewContaner;
  /// The unit's name.
  engine::WeakRef<engine::Text> armyName;
  /// The unlock price, abbreviated.
  engine::WeakRef<engine::Text> moneyUpgrade;
  /// The unlock button; a click calls `UnLock()`.
  engine::WeakRef<engine::Button> btnUpdrade;

  // Run time.
  /// The portrait made for the row.
  engine::WeakRef<ArmyUI> armyUI;
  /// The record shown.
  std::shared_ptr<Army> army;
  /// The player paying.
  std::shared_ptr<Player> player;

  /// Shows `record`: makes its portrait under `armyViewContaner` (kept local placement, then local
  /// position zero), writes its name and abbreviated unlock price, follows its `isOpen` with
  /// `OpenBtn` and the player's `Coin` with `CheckMoney` (each called once with the current value;
  /// the following starts when the row wakes), and wires the button to `UnLock`.
  void SetData(std::shared_ptr<Army> record);
  /// Shows the unlock button while the unit is locked, hides it once unlocked.
  void OpenBtn(bool isOpen) const;
  /// The unlock button is pressable when `money` is at least the unlock price.
  void CheckMoney(int money) const;
  /// With coins at least the price and the unit still locked: `Coin` -= price, the record's
  /// `isOpen` = true, then the player's `SaveAll()`. Otherwise nothing.
  void UnLock();

  /// Coin price of unlocking the record's unit (0 without a record or a row).
  [[nodiscard]] int Price() const;

 protected:
  /// Starts following a record handed over before the row woke.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Follows the record's `isOpen` and the player's `Coin` and shows their current values.
  void Follow();
  /// Lets go of the record's flag and the player's coins.
  void ReleaseBindings();
};

}  // namespace game
