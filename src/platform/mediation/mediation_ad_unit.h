#pragma once
// The ad formats a mediation service serves, each started with its own key.
#include <string>

namespace platform {

enum class MediationAdUnit { RewardedVideo, Interstitial, Banner };

/// The member's name ("RewardedVideo").
[[nodiscard]] std::string ToString(MediationAdUnit unit);

}  // namespace platform
