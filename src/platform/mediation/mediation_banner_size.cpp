/*
 * Names a banner size as text; only Custom spells out its numbers, so 320 by 100 gives "CUSTOM(320
 * x 100)".
 */
#include "platform/mediation/mediation_banner_size.h"

namespace platform {

std::string MediationBannerSize::ToString() const {
  switch (kind) {
    case Kind::Banner: return "BANNER";
    case Kind::Rectangle: return "RECTANGLE";
    case Kind::Smart: return "SMART";
    case Kind::Custom: return "CUSTOM(" + std::to_string(width) + " x " + std::to_string(height) + ")";
  }
  return "BANNER";
}

}  // namespace platform
