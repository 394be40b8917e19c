// The ad flows against the dev server's own rules: rewards confirmed on its clock after its delay,
// the gems of the position, the cooldown of the position, interstitial cooldowns.
#include <gtest/gtest.h>

#include "devserver/http/reward_rules.h"
#include "sdk/ads/ads_flow_fixture.h"
#include "sdk/ads/zunbo_ads_base.h"
#include "sdk/modules/ads/ad_interstitial_type.h"
#include "sdk/modules/ads/ad_reward_type.h"
#include "sdk/modules/profile/zunbo_user.h"

namespace zunbo {
namespace {

using devserver::RewardRules;

class AdsOnDevServerTest : public support::AdsFlowTest {
 protected:
  [[nodiscard]] support::ServerBackend Backend() const override { return support::ServerBackend::DevServer; }
  void ConfigureDevServer(support::DevServerHarness& harness) override { harness.settings().rewardDelay = delay_; }

  int delay_ = 0;
};

TEST_F(AdsOnDevServerTest, AShopVideoPaysTheGemsOfTheShopAndStartsTheShopCooldown) {
  const std::string key = Key(AdRewardType::shopGemRewardCD);
  const ZunboResutlAds result = Await(
      ZunboSupport::ShowVideoRewardAsync(RewardAdsPosition::Shop, AdRewardType::shopGemRewardCD, "Shop_Gem"));
  ASSERT_TRUE(result.isSuccess);
  EXPECT_EQ(ZunboSupport::GetUser()->Money(), 1);  // "rateAd5Minute" of the default configuration
  EXPECT_EQ(ZunboSupport::GetUser()->adCooldownHelper.GetCooldown(key),
            RewardRules::CooldownSeconds(RewardRules::Shop));
  EXPECT_EQ(dev_server().Account(AppIdentity::DeviceUniqueIdentifier())->adsCountdown[key],
            RewardRules::CooldownSeconds(RewardRules::Shop));
}

TEST_F(AdsOnDevServerTest, AnInterstitialStartsItsCooldownOnTheServer) {
  const std::string key = Key(AdInterstitialType::retryCD);
  EXPECT_TRUE(Await(ZunboSupport::ShowInterstitialAdAsync("Retry", AdInterstitialType::retryCD)));
  EXPECT_EQ(ZunboSupport::GetUser()->adCooldownHelper.GetCooldown(key), RewardRules::kInterstitialCooldown);
  dev_server().Advance(20);
  const auto loaded = Await(ZunboLoginSupport::LoadUser());
  ASSERT_TRUE(loaded.isSuccess);
  EXPECT_EQ(ZunboSupport::GetUser()->adCooldownHelper.GetCooldown(key), RewardRules::kInterstitialCooldown - 20);
}

class SlowRewardOnDevServerTest : public AdsOnDevServerTest {
 protected:
  SlowRewardOnDevServerTest() { delay_ = 30; }
};

TEST_F(SlowRewardOnDevServerTest, ARewardNotDueOnTheServersClockIsNotConfirmedAndPaysNothing) {
  // The server's clock stands still: every one of the five polls finds the reward pending.
  const ZunboResutlAds result = Await(
      ZunboSupport::ShowVideoRewardAsync(RewardAdsPosition::Shop, AdRewardType::shopGemRewardCD, "Shop_Gem"));
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(dev_server().Count(Http::Reward, "GET"), 5);
  EXPECT_EQ(dev_server().Account(AppIdentity::DeviceUniqueIdentifier())->money, 0);
  dev_server().Advance(30);  // due now: the next poll confirms it
  const std::string id = dev_server().Account(AppIdentity::DeviceUniqueIdentifier())->id;
  EXPECT_EQ(dev_server().store().PollReward(id, dev_server().Now()).paidGems, 1);
}

}  // namespace
}  // namespace zunbo
