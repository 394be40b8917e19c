#pragma once
// Keeps the shop's entry button visible.
#include "engine/core/component.h"

namespace game {

/// On the shop button's object: the button is always offered.
class ShowHideShop : public engine::Component {
 protected:
  /// Activates its own object.
  void Awake() override;
};

}  // namespace game
