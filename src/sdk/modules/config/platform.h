#pragma once
// The account's platform as the server stores it.
#include <string>

namespace zunbo {

enum class Platform { Android = 0, IOS = 1 };

/// "Android" or "IOS", or the number for a value outside the enumeration.
[[nodiscard]] std::string ToString(Platform value);

}  // namespace zunbo
