#pragma once
// Where a rewarded ad was offered; sent to the server as "typeAds".
#include <string>

namespace zunbo {

enum class RewardAdsPosition { Normal = 0, Shop = 1, Intersitial = 2, FirstIntersitial = 3 };

/// The member's name ("Shop"), or its number for a value outside the enumeration.
[[nodiscard]] std::string ToString(RewardAdsPosition value);

}  // namespace zunbo
