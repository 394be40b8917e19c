#pragma once
// The battle screen's meat purchase: 10 gems for a lump of meat.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Player;

/// Interactable while the player has more than 9 gems; a click spends 10 gems on the server and
/// adds the meat reward of the player's age.
class BuyMeat : public engine::Component {
 public:
  /// Gem price of one purchase.
  static constexpr int kGemPrice = 10;

  /// Shows how much meat one purchase gives.
  engine::WeakRef<engine::Text> txtMeat;
  /// The button on the same object.
  engine::WeakRef<engine::Button> buttonMeat;
  /// The player.
  std::shared_ptr<Player> player;

  /// Shows the meat reward of the age.
  void SetMeatReward(int age) const;
  /// The button is interactable when `money` > 9.
  void CheckCanBuy(int money) const;
  /// The click: checks connectivity and login, spends the gems, adds the meat.
  engine::Task<> OnClickBuy();
  /// Opens the shop popup.
  void OpenShop();

 protected:
  /// Wires the click and follows the player's age and gems.
  void Start() override;
  void OnDestroy() override;

 private:
  /// Starts `OnClickBuy` without waiting for it.
  void Buy();
  bool _bound = false;
};

}  // namespace game
