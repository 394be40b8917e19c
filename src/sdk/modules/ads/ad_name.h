#pragma once
// Ad names: the "adsType" sent with ad tracking.

namespace zunbo {

struct AdName {
  static constexpr const char* Banner = "Banner";
  static constexpr const char* OpenAds = "OpenAds";
  static constexpr const char* InterstitialAd = "InterstitialAd";
  static constexpr const char* VideoRewardAds = "VideoRewardAds";
  static constexpr const char* InterstitialRewardAd = "InterstitialRewardAd";
  static constexpr const char* NativeAds = "NativeAds";
};

}  // namespace zunbo
