#pragma once
// The upgrades screen: coins spent on the food track, the base-HP track and the next age, and the
// rows that unlock the units of the current age.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/model/binding_status.h"

namespace engine {
class Button;
class GameObject;
class Prefab;
class Text;
}  // namespace engine

namespace game {

class Army;
class ArmyUpgradeItem;
class HomeLayer;
class Player;
class UIItemEvolve;
struct EvolutionInfo;
struct UpgradeInfo;

/// Shows the next price and effect of each upgrade, makes a buy button pressable only when the
/// player can pay, performs the purchase and lists the unlock rows of the current age. It keeps
/// its bindings for its whole life, so it follows changes made elsewhere (a cycle reset).
class UIUpgrade : public UIController {
 public:
  // Set in the scene.
  /// Template of a unit row (`ArmyUpgradeItem` on its root).
  const engine::Prefab* armyUpgradeItem = nullptr;
  /// Parent of the rows.
  engine::WeakRef<engine::GameObject> armyContainer;
  /// Food track: price and effect.
  engine::WeakRef<engine::Text> moneyMeat;
  engine::WeakRef<engine::Text> meatUpgrade;
  /// Base-HP track: price and effect.
  engine::WeakRef<engine::Text> moneyBaseHP;
  engine::WeakRef<engine::Text> baseHPUpgrade;
  /// Price of the next age.
  engine::WeakRef<engine::Text> moneyAge;
  /// Parent of the base picture.
  engine::WeakRef<engine::GameObject> iconHomeLayer;
  /// The three buy buttons.
  engine::WeakRef<engine::Button> btnUpgradeMeat;
  engine::WeakRef<engine::Button> btnUpgradeBaseHP;
  engine::WeakRef<engine::Button> btnUpgradeAge;
  /// The cards of the current and of the next age.
  engine::WeakRef<UIItemEvolve> oldEvoloment;
  engine::WeakRef<UIItemEvolve> newEvoloment;
  /// The arrow between the two cards.
  engine::WeakRef<engine::GameObject> arrouwEvoloment;
  /// Base-picture templates, one per age (element age - 1).
  std::vector<const engine::Prefab*> homeLayers;

  // Run time.
  /// The player paying.
  std::shared_ptr<Player> player;
  /// The live unit rows, in list order.
  std::vector<engine::WeakRef<ArmyUpgradeItem>> armyUpgradeItems;
  /// The base picture on show.
  engine::WeakRef<HomeLayer> homeLayer;

  /// The upgrade row of `level` (the next level of a track), or null at the track's maximum.
  [[nodiscard]] static const UpgradeInfo* UpgradeRow(int level);
  /// The evolution row of `age`, or null when the table has no such age.
  [[nodiscard]] static const EvolutionInfo* EvolutionRow(int age);

  /// Food texts for the level: the next row's abbreviated price and "+<recovery>/s", or "MAX" twice.
  void FoodUpgradeChange(int meatUpgrade) const;
  /// Base-HP texts for the level: the next row's abbreviated price and "+<HP>", or "MAX" twice.
  void BaseHPUpgrade(int baseHPUpgrade) const;
  /// Age cards, price and base picture for the age. With a next age both cards, the arrow and the
  /// price show; at the last age the button is not pressable, the price reads "MAX" and the second
  /// card and the arrow are hidden. The base picture of the age replaces the one on show.
  void AgeUpgrade(int age);
  /// Refreshes the three buy buttons for `money`.
  void CheckMoney(int money);
  /// Each buy button is pressable exactly when its next row exists and `money` covers its price.
  void CheckMoneyFood(int money);
  void CheckMoneyBaseHP(int money);
  void CheckMoneyAge(int money);

  /// Food button: with the coins for the next row, pays it, raises the level and saves; then
  /// refreshes the buttons.
  void UpgradeFood();
  /// Base-HP button: the same for the base-HP track.
  void UpgradeBaseHP();
  /// Age button: with the coins for the next age, in order: pays, `Age` += 1, both levels back to
  /// 0, the unlock records rebuilt for the new age, "Popup_Upgrade" shown, `SaveAll()`; then
  /// refreshes the buttons.
  void UpgradeAge();

  /// Replaces every row with one per record of `ArmyUnlockVM`, in order.
  void LoadArmyItem();
  /// Unlock-list notice: `Add` appends a row for `army`; `Remove` destroys the row showing the
  /// record with the same model identifier.
  void OnChangeArmyItem(std::shared_ptr<Army> army, BindingStatus status);

  /// Back button: returns to the home screen.
  void Back();

  /// Waits one frame.
  engine::Routine OnShow() override;
  /// Waits one frame.
  engine::Routine OnHide() override;

 protected:
  /// Binds the player's values and the unlock list, then fills the screen.
  void Awake() override;
  /// Releases every binding made at creation.
  void OnDestroy() override;

 private:
  void AddRow(std::shared_ptr<Army> army);
  void ShowHomeLayer(int age);
  bool bound_ = false;
};

}  // namespace game
