#pragma once
// An ad adapter whose "network" does what the test says: grant or fail each show at once, or stay
// silent so the test reports the verdict later through the hooks. Records what it was asked.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "sdk/ads/zunbo_ads_base.h"
#include "sdk/modules/login/zunbo_login_support.h"

namespace support {

class ScriptedAdsAdapter : public zunbo::ZunboAdsBase {
 public:
  enum class Verdict { Grant, Fail, Silent };

  /// What the network answers to the next shows.
  Verdict verdict = Verdict::Grant;
  /// Whether this network has rewarded interstitials at all (else the base's "none").
  bool hasRewardedInterstitials = true;
  bool rewardedVideoReady = false;
  /// Placements asked for, as "rewarded:<placement>", "interstitial:<placement>", "rewardedInterstitial".
  std::vector<std::string> shows;
  /// Banner and app-open requests: "BOTTOM Banner Custom 640x320", "hide", "openApp".
  std::vector<std::string> banners;
  int inits = 0;
  /// Whether a profile existed when Init ran.
  bool profileAtInit = false;

  engine::Task<> Init() override {
    ++inits;
    profileAtInit = zunbo::ZunboLoginSupport::User() != nullptr;
    co_return;
  }
  bool IsRewardedVideoAvailable() override { return rewardedVideoReady; }
  void ShowRewardAds(const std::string& placement) override {
    shows.push_back("rewarded:" + placement);
    Answer(RewardedOnAdSuccess, RewardedOnAdFailed);
  }
  void ShowInterstitialAd(const std::string& placement) override {
    shows.push_back("interstitial:" + placement);
    Answer(InterstitialOnAdSuccess, InterstitialOnAdFailed);
  }
  void ShowRewardIntersitialAds() override {
    if (!hasRewardedInterstitials) return ZunboAdsBase::ShowRewardIntersitialAds();
    shows.push_back("rewardedInterstitial");
    Answer(RewardedIntersitialOnAdSuccess, RewardedIntersitialOnAdFailed);
  }

  void ShowBanner(zunbo::ZunboBannerPosition position, std::string placement, zunbo::AdBannerSize size,
                  zunbo::BannerCustomSize custom) override {
    banners.push_back(zunbo::ToString(position) + " " + placement + " " + zunbo::ToString(size) + " " +
                      std::to_string(custom.first) + "x" + std::to_string(custom.second));
  }
  void HideBanner() override { banners.push_back("hide"); }
  void ShowOpenAppAD() override { banners.push_back("openApp"); }

  using ZunboAdsBase::OnApplicationFocus;

 private:
  void Answer(const std::function<void()>& success, const std::function<void()>& failure) {
    if (verdict == Verdict::Grant) CallHook(success);
    else if (verdict == Verdict::Fail) CallHook(failure);
  }
};

}  // namespace support
