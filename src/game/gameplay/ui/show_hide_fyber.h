#pragma once
// The Fyber offerwall button is shown exactly when the player's profile offers Fyber.
#include "game/gameplay/ui/offerwall_button_visibility.h"

namespace game {

/// On the Fyber button's object: visible exactly when `fyberOfferWall.isHas`.
class ShowHideFyber : public OfferwallButtonVisibility {
 protected:
  [[nodiscard]] bool IsOffered() const override;
};

}  // namespace game
