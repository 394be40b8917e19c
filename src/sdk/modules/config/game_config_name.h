#pragma once
// Member names of the server's remote "gameConfig", read with ZunboUser::GetConfig.

namespace zunbo {

struct GameConfigName {
  static constexpr const char* ShopDiamondScale = "rate";
  static constexpr const char* IntersitialRewardDiamondScale = "rateRewardedInterstitial";
  static constexpr const char* DelayLoading = "delayLoading";
  static constexpr const char* FirstRewardAdStatus = "firstRewardAdStatus";
  static constexpr const char* Ad5MinuteScale = "rateAd5Minute";
};

}  // namespace zunbo
