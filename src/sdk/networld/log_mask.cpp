#include "sdk/networld/log_mask.h"

#include <regex>

namespace zunbo {

std::string LogMask::Mask(std::string text, const std::vector<std::string>& secrets) {
  for (const auto& secret : secrets) {
    if (secret.empty()) continue;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), kMask);
    }
  }
  static const std::regex jwt(R"(eyJ[A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)");
  static const std::regex member(R"re(("(?:accessToken|token|purchaseToken)"\s*:\s*")(?:[^"\\]|\\.)*")re");
  text = std::regex_replace(text, jwt, kMask);
  text = std::regex_replace(text, member, std::string("$1") + kMask + "\"");
  return text;
}

}  // namespace zunbo
