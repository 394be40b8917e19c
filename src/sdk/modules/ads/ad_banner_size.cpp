/*
 * Turns a banner size class into text through a switch over the enumerators.
 */
#include "sdk/modules/ads/ad_banner_size.h"

namespace zunbo {

std::string ToString(AdBannerSize value) {
  switch (value) {
    case AdBannerSize::Default: return "Default";
    case AdBannerSize::Leaderboard: return "Leaderboard";
    case AdBannerSize::MediumRectangle: return "MediumRectangle";
    case AdBannerSize::IABBanner: return "IABBanner";
    case AdBannerSize::Custom: return "Custom";
    case AdBannerSize::AnchoredAdaptive: return "AnchoredAdaptive";
  }
  // Reached by a value cast from outside the enumeration; 9 gives "9".
  return std::to_string(static_cast<int>(value));
}

}  // namespace zunbo
