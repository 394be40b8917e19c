#pragma once
// The in-battle shop popup; for now it only closes itself.
#include "game/popup/popup_script.h"

namespace game {

class PopupShop : public PopupScript {
 public:
  /// Hides "Popup_Shop".
  void Close();
};

}  // namespace game
