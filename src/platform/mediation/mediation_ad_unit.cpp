/*
 * Maps each ad unit to a fixed name; a value outside the enumerators falls through to "Banner".
 */
#include "platform/mediation/mediation_ad_unit.h"

namespace platform {

std::string ToString(MediationAdUnit unit) {
  switch (unit) {
    case MediationAdUnit::RewardedVideo: return "RewardedVideo";
    case MediationAdUnit::Interstitial: return "Interstitial";
    case MediationAdUnit::Banner: return "Banner";
  }
  return "Banner";
}

}  // namespace platform
