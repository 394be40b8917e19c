#pragma once
// The Tapjoy offerwall button is shown exactly when the player's profile offers Tapjoy.
#include "game/gameplay/ui/offerwall_button_visibility.h"

namespace game {

/// On the Tapjoy button's object: visible exactly when `ZunboSupport::IsHasTapJoy`.
class ShowHideTabjoy : public OfferwallButtonVisibility {
 protected:
  [[nodiscard]] bool IsOffered() const override;
};

}  // namespace game
