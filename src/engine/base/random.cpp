#include "engine/base/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(20261222);
  return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Portable across standard libraries: plain modulo of a 64-bit draw (bias is negligible here).
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return min + static_cast<int>(Generator()() % span);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
  return static_cast<float>(static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740991.0));
}

}  // namespace engine
