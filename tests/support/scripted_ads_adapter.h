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

  using ZunboAdsBase::OnApplicationFocus;

 private:
  void Answer(const std::function<void()>& success, const std::function<void()>& failure) {
    if (verdict == Verdict::Grant) CallHook(success);
    else if (verdict == Verdict::Fail) CallHook(failure);
  }
};

}  // namespace support
