#pragma once
// Hides secrets in text bound for the log: bearer tokens (anything shaped like a JWT), the values
// of token members of JSON bodies, and any extra secret the caller names.
#include <string>
#include <vector>

namespace zunbo {

class LogMask {
 public:
  /// What a hidden secret is replaced with.
  static constexpr const char* kMask = "***";

  /// The text with every JWT-shaped run, every value of an "accessToken", "token" or
  /// "purchaseToken" member and every occurrence of the given secrets replaced by kMask.
  [[nodiscard]] static std::string Mask(std::string text, const std::vector<std::string>& secrets = {});
};

}  // namespace zunbo
