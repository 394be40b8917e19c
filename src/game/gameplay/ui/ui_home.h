#pragma once
// The home screen of the game scene, shown outside a battle.
#include "engine/core/object.h"
#include "game/gameplay/ui/ui_controller.h"

namespace engine {
class GameObject;
}

namespace game {

class AutoShowButton;

/// The home screen. Its play button opens the get-ready popup, which starts the battle; its
/// navigation buttons open the shop, the upgrade screen and the research screen.
class UIHome : public UIController {
 public:
  /// The online gift button (none until the home screen carries its gifts).
  engine::WeakRef<AutoShowButton> onlineGiftButton;
  /// The newbie gift button (none until the home screen carries its gifts).
  engine::WeakRef<engine::GameObject> newbieGiftButton;

  /// The play button: shows "Popup_ReadyStart" with {`EventID::OnStartGame`, no callback}.
  void StartGame();
  /// Opens the shop through the screen manager (which hides this screen).
  void OpenShop();
  /// Opens the upgrade screen through the screen manager.
  void OpenUpgrade();
  /// Opens the research screen through the screen manager.
  void OpenRearch();

  /// Waits one frame.
  engine::Routine OnShow() override;
  /// Waits one frame.
  engine::Routine OnHide() override;
};

}  // namespace game
