/*
 * Formats mediation errors as text, putting the code's name and number before the description.
 */
#include "platform/mediation/mediation_error.h"

namespace platform {

std::string ToString(MediationError::Code code) {
  using C = MediationError::Code;
  switch (code) {
    case C::NotInitialised: return "NotInitialised";
    case C::NoFill: return "NoFill";
    case C::NotReady: return "NotReady";
    case C::PlacementCapped: return "PlacementCapped";
    case C::AlreadyShowing: return "AlreadyShowing";
    case C::InvalidSize: return "InvalidSize";
    case C::ShowFailed: return "ShowFailed";
  }
  return "ShowFailed";
}

std::string MediationError::ToString() const {
  // The number is the enumerator's place counted from 0, so NoFill reads "NoFill (1): ...";
  // reordering the codes changes it.
  return platform::ToString(code) + " (" + std::to_string(static_cast<int>(code)) + "): " + description;
}

}  // namespace platform
