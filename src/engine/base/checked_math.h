#pragma once
// Integer arithmetic that reports a result outside the int range instead of overflowing.
#include <optional>
#include <string>

namespace engine {

class CheckedMath {
 public:
  /// a + b, or nothing when the sum is outside the int range.
  [[nodiscard]] static std::optional<int> Add(int a, int b);
  /// a + b; throws std::out_of_range naming `what` when the sum is outside the int range.
  [[nodiscard]] static int AddOrThrow(int a, int b, const std::string& what);
  /// a + b, held at the int range's end it would pass (a counter that cannot grow further).
  [[nodiscard]] static int AddSaturated(int a, int b);
};

}  // namespace engine
