/*
 * Renders an impression record as one line of text.
 */
#include "platform/mediation/mediation_impression_data.h"

#include <cstdio>

namespace platform {

std::string MediationImpressionData::ToString() const {
  char value[32];
  // Fixed six decimals keep small revenues readable: 0.001 becomes "0.001000".
  std::snprintf(value, sizeof value, "%.6f", revenue);
  return "ImpressionData { auctionId = " + auctionId + ", adUnit = " + platform::ToString(adUnit) +
         ", adNetwork = " + adNetwork + ", placement = " + placement + ", revenue = " + value +
         ", precision = " + precision + " }";
}

}  // namespace platform
