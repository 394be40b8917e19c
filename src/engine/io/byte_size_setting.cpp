/*
 * Turns an environment variable into a byte count the caller can use at once, handing back the
 * caller's fallback whenever the text is not acceptable.
 */
#include "engine/io/byte_size_setting.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace engine {

std::size_t ByteSizeSetting(const char* name, std::size_t fallback, const char* subsystem) {
  constexpr std::uint64_t kLeast = 1024;
  constexpr std::uint64_t kMost = std::uint64_t{1} << 30;
  const char* env = std::getenv(name);
  if (!env || !*env) return fallback;
  const std::string text = env;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "4096k" parses as 4096 but stops at the k. Digits too
  // large for 64 bits fail through ec.
  if (ec == std::errc() && end == text.data() + text.size() && value >= kLeast && value <= kMost) {
    return static_cast<std::size_t>(value);
  }
  Log::Error(std::string(subsystem) + ": " + name + " must be a whole number of bytes from " + std::to_string(kLeast) +
             " to " + std::to_string(kMost) + "; using " + std::to_string(fallback));
  return fallback;
}

}  // namespace engine
