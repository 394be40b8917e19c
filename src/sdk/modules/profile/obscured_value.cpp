/*
 * Supplies the keys and the XOR stream behind ObscuredValue, both drawn from the same 64-bit
 * mixing generator.
 */
#include "sdk/modules/profile/obscured_value.h"

#include "engine/crypto/crypto.h"

namespace zunbo::detail {
namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t NextObscureKey() {
  static std::uint64_t state = [] {
    std::uint64_t seed = 0;
    const auto bytes = engine::crypto::RandomBytes(sizeof seed);
    for (std::uint8_t b : bytes) seed = (seed << 8) | b;
    return seed;
  }();
  std::uint64_t key = SplitMix(state);
  // With a zero key a number's stored bits would equal its plain bits, so zero is replaced by the
  // next draw.
  return key == 0 ? SplitMix(state) : key;
}

// XOR undoes itself, so the same key both scrambles and restores. Ten bytes use one whole word and
// two bytes of a second.
void ObscureBytes(std::uint64_t key, char* bytes, std::size_t size) {
  std::uint64_t stream = key;
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = SplitMix(stream);
    for (std::size_t j = 0; j < 8 && i + j < size; ++j) {
      bytes[i + j] = static_cast<char>(bytes[i + j] ^ static_cast<char>(word >> (8 * j)));
    }
  }
}

}  // namespace zunbo::detail
