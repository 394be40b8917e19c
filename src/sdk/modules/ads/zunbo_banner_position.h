#pragma once
// Screen position of a banner.
#include <string>

namespace zunbo {

enum class ZunboBannerPosition {
  TOP = 1,
  BOTTOM = 2,
  TOP_LEFT = 3,
  TOP_RIGHT = 4,
  BOTTOM_LEFT = 5,
  BOTTOM_RIGHT = 6,
  CENTER = 7,
};

/// The member's name ("BOTTOM"), or its number for a value outside the enumeration.
[[nodiscard]] std::string ToString(ZunboBannerPosition value);

}  // namespace zunbo
