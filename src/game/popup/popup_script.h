#pragma once
// Common base of the popup scripts: a component holding the identifier and the parameter that
// the popup's controller writes.
#include <any>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "game/popup/i_popup_script.h"

namespace game {

class PopupScript : public engine::Component, public IPopupScript {
 public:
  [[nodiscard]] const std::string& GetPopupID() const override { return PopupID; }
  void SetPopupID(std::string popupID) override { PopupID = std::move(popupID); }
  [[nodiscard]] const std::any& GetParam() const override { return param; }
  void SetParam(std::any value) override { param = std::move(value); }

  /// The popup's identifier.
  std::string PopupID;
  /// The opener's parameter of the current showing.
  std::any param;
};

}  // namespace game
