#pragma once
// The shop screen of the game scene, opened from home and from the currency bar outside a battle.
#include "game/gameplay/ui/ui_controller.h"

namespace game {

/// The shop screen. Its back button returns to the home screen through the screen manager.
/// The free-reward and offerwall buttons join it with the advertising.
class UIShop : public UIController {
 public:
  /// The back button: `UIControlManager::Back` with this screen.
  void Back();

  /// No routine: showing takes one frame.
  engine::Routine OnShow() override { return {}; }
  /// No routine: hiding takes one frame.
  engine::Routine OnHide() override { return {}; }
};

}  // namespace game
