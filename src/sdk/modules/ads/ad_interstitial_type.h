#pragma once
// Cooldown types of interstitials. A cooldown key is the type + "_" + the package identifier.

namespace zunbo {

struct AdInterstitialType {
  static constexpr const char* backToMainCD = "backToMainCD";
  static constexpr const char* retryCD = "retryCD";
};

}  // namespace zunbo
