#pragma once
// The revenue record the mediation service reports for every impression.
#include <string>

#include "platform/mediation/mediation_ad_unit.h"

namespace platform {

struct MediationImpressionData {
  std::string auctionId;
  MediationAdUnit adUnit = MediationAdUnit::Interstitial;
  std::string adNetwork;
  /// The placement shown; empty for a banner displayed without one.
  std::string placement;
  /// Revenue of this impression in US dollars.
  double revenue = 0;
  /// How the revenue was determined ("BID" for a bidding network's price, "RATE" for an estimate).
  std::string precision;

  /// "ImpressionData { auctionId = …, adUnit = …, adNetwork = …, placement = …, revenue = …, precision = … }".
  [[nodiscard]] std::string ToString() const;
};

}  // namespace platform
