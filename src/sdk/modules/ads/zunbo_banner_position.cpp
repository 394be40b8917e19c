/*
 * Names a banner position through a switch over the enumerators.
 */
#include "sdk/modules/ads/zunbo_banner_position.h"

namespace zunbo {

std::string ToString(ZunboBannerPosition value) {
  switch (value) {
    case ZunboBannerPosition::TOP: return "TOP";
    case ZunboBannerPosition::BOTTOM: return "BOTTOM";
    case ZunboBannerPosition::TOP_LEFT: return "TOP_LEFT";
    case ZunboBannerPosition::TOP_RIGHT: return "TOP_RIGHT";
    case ZunboBannerPosition::BOTTOM_LEFT: return "BOTTOM_LEFT";
    case ZunboBannerPosition::BOTTOM_RIGHT: return "BOTTOM_RIGHT";
    case ZunboBannerPosition::CENTER: return "CENTER";
  }
  // The enumeration starts at 1, so a zero-initialised value has no case and comes out as "0".
  return std::to_string(static_cast<int>(value));
}

}  // namespace zunbo
