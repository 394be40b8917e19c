#pragma once
// The in-battle shop popup: it only closes itself; its content is the popup template's.
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace game {

class PopupShop : public PopupScript, public IPopupBeginShow, public IPopupEndHide {
 public:
  /// Hides "Popup_Shop".
  void Close();

  /// Nothing to prepare when the popup begins to show.
  void OnBeginShow() override {}
  /// Nothing to tidy when the popup has hidden.
  void OnEndHide() override {}
};

}  // namespace game
