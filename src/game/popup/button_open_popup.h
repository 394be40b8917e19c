#pragma once
// A button that closes every open popup and opens its own.
#include <string>
#include <utility>

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace game {

class ButtonOpenPopup : public engine::Component {
 public:
  explicit ButtonOpenPopup(std::string popupID = {}) : PopupID(std::move(popupID)) {}

  /// The popup opened on click.
  std::string PopupID;
  /// The button on the same object, taken at creation.
  engine::Button* button = nullptr;

  /// HideAllPopup, then ShowPopup(PopupID) with no parameter.
  void OnClick() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
