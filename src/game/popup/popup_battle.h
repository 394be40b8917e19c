#pragma once
// The battle popup: the current season and battle label, with play and shop buttons.
#include <memory>

#include "game/popup/popup_script.h"

namespace engine {
class Text;
}

namespace game {

class Player;

class PopupBattle : public PopupScript {
 public:
  /// The "SEASON ...: BATTLE ..." label.
  engine::Text* stage = nullptr;
  /// The player of the player view model, taken at creation.
  std::shared_ptr<Player> player;

  /// Reloads the game scene through the loading screen (the path without the advertisement wait);
  /// directly, logged, when there is no loading screen.
  void OnPlay();
  /// Shows "Popup_Shop".
  void OpenShop();
  /// Writes the label for a map level; a level without a Roman numeral leaves it unchanged.
  void OnLevelMapChange(int level) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
