#pragma once
// The value type of a queued analytics event's one parameter.
#include <string>

namespace zunbo {

enum class EventParamType { Int = 0, Long = 1, Double = 2, String = 3, None = 4 };

/// The member's name ("Long").
[[nodiscard]] std::string ToString(EventParamType type);

}  // namespace zunbo
