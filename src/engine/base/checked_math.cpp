/*
 * Add detects overflow through the compiler's builtin, and the other two build on its empty
 * result: one clamps, the other throws.
 */
#include "engine/base/checked_math.h"

#include <limits>

#include <stdexcept>

namespace engine {

std::optional<int> CheckedMath::Add(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

int CheckedMath::AddSaturated(int a, int b) {
  if (const auto sum = Add(a, b)) return *sum;
  // A sum can overflow only when both numbers have the same sign, so b alone picks the end:
  // 2147483647 + 1 gives the maximum.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int CheckedMath::AddOrThrow(int a, int b, const std::string& what) {
  const auto sum = Add(a, b);
  if (!sum) {
    throw std::out_of_range(what + ": " + std::to_string(a) + " + " + std::to_string(b) +
                            " is outside the range of whole numbers (-2147483648 to 2147483647)");
  }
  return *sum;
}

}  // namespace engine
