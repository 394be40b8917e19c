#include "sdk/modules/ads/ads_mob_key.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zunbo {
namespace {

TEST(AdsMobKey, WritesEveryMemberInTheServersOrderAndReadsThemBack) {
  AdsMobKey key;
  key.bannerId = "b";
  key.interId = "i";
  key.rewardedId = "r";
  key.nativeId = "n";
  key.openId = "o";
  key.minimumAdCountdown = 30;
  key.rewardedInterstitialKey = "ri";
  key.rewardedInterstitialWaiting = 5;
  key.rewardedInterstitialCountdown = 7;
  key.firstRewardAdStatus = true;

  const engine::Json json = key;
  std::vector<std::string> names;
  for (const auto& item : json.items()) names.push_back(item.key());
  EXPECT_EQ(names,
            (std::vector<std::string>{"bannerId", "interId", "rewardedId", "nativeId", "openId", "minimumAdCountdown",
                                      "rewardedInterstitialKey", "rewardedInterstitialWaiting",
                                      "rewardedInterstitialCountdown", "firstRewardAdStatus"}));

  const auto back = json.get<AdsMobKey>();
  EXPECT_EQ(back.bannerId, "b");
  EXPECT_EQ(back.interId, "i");
  EXPECT_EQ(back.rewardedId, "r");
  EXPECT_EQ(back.nativeId, "n");
  EXPECT_EQ(back.openId, "o");
  EXPECT_EQ(back.minimumAdCountdown, 30);
  EXPECT_EQ(back.rewardedInterstitialKey, "ri");
  EXPECT_EQ(back.rewardedInterstitialWaiting, 5);
  EXPECT_EQ(back.rewardedInterstitialCountdown, 7);
  EXPECT_TRUE(back.firstRewardAdStatus);
}

TEST(AdsMobKey, AMemberOfTheWrongTypeIsRefused) {
  const engine::Json json = {{"minimumAdCountdown", "soon"}};
  EXPECT_ANY_THROW((void)json.get<AdsMobKey>());
}

}  // namespace
}  // namespace zunbo
