#pragma once
// The battle's double-speed button: 10 gems set the game-time scale to 2.
#include <any>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

/// Shown at every battle start and interactable while the player has more than 9 gems; a
/// successful purchase sets the engine's time scale to 2 and hides the button. The scale is not
/// set back by the battle.
class BtnSpeedGamePlay : public engine::Component {
 public:
  /// Gem price of double speed.
  static constexpr int kGemPrice = 10;
  /// The game-time scale bought.
  static constexpr float kSpeedScale = 2.0f;

  /// The button on the same object.
  engine::WeakRef<engine::Button> button;

  /// Bus handler: shows the button and refreshes its interactable flag.
  void OnStartGame(const std::any& obj) const;
  /// The button is interactable when `money` > 9.
  void OnChangeMoney(int money) const;
  /// The click: checks connectivity and login, spends the gems, doubles the game speed.
  engine::Task<> OnClickSpeed();

 protected:
  /// Wires the click, registers `OnStartGame`, follows the player's gems.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Starts `OnClickSpeed` without waiting for it.
  void Click();
  bool _bound = false;
};

}  // namespace game
