#pragma once
// Size class of a banner; Custom takes an explicit width and height.
#include <string>

namespace zunbo {

enum class AdBannerSize {
  Default = 0,
  Leaderboard = 1,
  MediumRectangle = 2,
  IABBanner = 3,
  Custom = 4,
  AnchoredAdaptive = 5,
};

/// The member's name ("IABBanner"), or its number for a value outside the enumeration.
[[nodiscard]] std::string ToString(AdBannerSize value);

}  // namespace zunbo
