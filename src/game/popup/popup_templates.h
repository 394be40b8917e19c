#pragma once
// The templates of the game's popups, in the order the popup manager copies them.
#include <vector>

namespace engine {
class Prefab;
}

namespace game {

struct PopupTemplates {
  PopupTemplates() = delete;

  /// "Popup_ReadyStart", "Popup_Win", "Popup_Lose", "Popup_Setting", "Popup_Notication",
  /// "Popup_CheckInternet", "Popup_Shop", "Popup_Battle", "Popup_InfoResearch", "Popup_Upgrade". The templates live for the whole run.
  [[nodiscard]] static const std::vector<const engine::Prefab*>& All();
};

}  // namespace game
