#pragma once
// The research summary popup: the attack, HP and base-HP percentages gained so far.
#include <string>

#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace engine {
class Text;
}

namespace game {

/// Script of "Popup_InfoResearch". Its parameter is a `std::vector<std::string>` of three values
/// (attack, HP, base HP) put into the description's "{0}", "{1}" and "{2}".
class PopupInfoResearch : public PopupScript, public IPopupBeginShow {
 public:
  /// The summary text.
  engine::Text* Description = nullptr;
  /// The description's format text as built, remembered at creation.
  std::string rootText;

  /// Fills the description from the parameter (a missing or short array is logged; missing
  /// values leave their placeholders).
  void OnBeginShow() override;
  /// Hides the popup.
  void Close();

 protected:
  void Awake() override;
};

}  // namespace game
