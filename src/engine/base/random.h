#pragma once
// Uniform random numbers from one seedable generator for the whole run.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  /// Integer in [min, max); min when max <= min.
  [[nodiscard]] static int Range(int min, int max);
  /// Real number in [min, max].
  [[nodiscard]] static float Range(float min, float max);
  /// Real number in [0, 1].
  [[nodiscard]] static float Value();
};

}  // namespace engine
