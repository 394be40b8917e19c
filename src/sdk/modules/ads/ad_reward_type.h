#pragma once
// Cooldown types of rewarded videos. A cooldown key is the type + "_" + the package identifier.

namespace zunbo {

struct AdRewardType {
  static constexpr const char* shopGemRewardCD = "shopGemRewardCD";
  static constexpr const char* doubleRewardCD = "doubleRewardCD";
  static constexpr const char* levelUpCD = "levelUpCD";
  static constexpr const char* unlockSkinCD = "unlockSkinCD";
  static constexpr const char* shopCoinRewardCD = "shopCoinRewardCD";
  static constexpr const char* gameplayCD = "gameplayCD";
  static constexpr const char* adRewardPopUpCD = "adRewardPopUpCD";
};

}  // namespace zunbo
