#pragma once
// What the mediation service tells about the ad an event concerns.
#include <string>

#include "platform/mediation/mediation_ad_unit.h"

namespace platform {

struct MediationAdInfo {
  MediationAdUnit adUnit = MediationAdUnit::Interstitial;
  /// The network that served the ad.
  std::string adNetwork;
  /// The auction the ad won; one per loaded ad.
  std::string auctionId;
};

}  // namespace platform
