/*
 * Decides the button's visibility by asking the SDK's Fyber offerwall whether it is available.
 */
#include "game/gameplay/ui/show_hide_fyber.h"

#include "sdk/modules/zunbo_support.h"
#include "sdk/offerwall/fyber_offer_wall.h"

namespace game {

bool ShowHideFyber::IsOffered() const { return zunbo::ZunboSupport::fyberOfferWall().isHas(); }

}  // namespace game
