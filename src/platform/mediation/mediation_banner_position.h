#pragma once
// Where the mediation service places a banner on the screen.
#include <string>

namespace platform {

enum class MediationBannerPosition { Top, Bottom };

/// "Top" or "Bottom".
[[nodiscard]] inline std::string ToString(MediationBannerPosition position) {
  return position == MediationBannerPosition::Top ? "Top" : "Bottom";
}

}  // namespace platform
