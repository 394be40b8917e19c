/*
 * Decides the button's visibility by asking the SDK about Tapjoy.
 */
#include "game/gameplay/ui/show_hide_tabjoy.h"

#include "sdk/modules/zunbo_support.h"

namespace game {

bool ShowHideTabjoy::IsOffered() const { return zunbo::ZunboSupport::IsHasTapJoy(); }

}  // namespace game
