#pragma once
// The home screen of the game scene, shown outside a battle.
#include "game/gameplay/ui/ui_controller.h"

namespace game {

/// The home screen. Its play button opens the get-ready popup, which starts the battle.
class UIHome : public UIController {
 public:
  /// The play button: shows "Popup_ReadyStart" with {`EventID::OnStartGame`, no callback}.
  void StartGame();

  /// Waits one frame.
  engine::Routine OnShow() override;
  /// Waits one frame.
  engine::Routine OnHide() override;
};

}  // namespace game
