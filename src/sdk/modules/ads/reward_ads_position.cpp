/*
 * Names a reward position through a switch over the enumerators.
 */
#include "sdk/modules/ads/reward_ads_position.h"

namespace zunbo {

std::string ToString(RewardAdsPosition value) {
  switch (value) {
    case RewardAdsPosition::Normal: return "Normal";
    case RewardAdsPosition::Shop: return "Shop";
    case RewardAdsPosition::Intersitial: return "Intersitial";
    case RewardAdsPosition::FirstIntersitial: return "FirstIntersitial";
  }
  // A value without a case, such as 4, comes out as "4".
  return std::to_string(static_cast<int>(value));
}

}  // namespace zunbo
