/*
 * Checks how a reward record is read and printed, and how claiming it changes both the reward and
 * the returned result. The reading and text tests need no server, while the claim tests log in,
 * shape the server's answer and await ReceivedAsync. A claim shows its outcome in two places: the
 * result carries the new amount or the error, and the reward's own isReceived turns true only when
 * the claim is accepted.
 */
#include "sdk/ads/zunbo_reward.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/ads/zunbo_resutl_ads.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using Http = ZunboConstants::Http;

const engine::Json kReward = {
    {"id", "r-9"}, {"amount", 3}, {"isReceived", false}, {"user", "u-1"}, {"isSuccess", true}};

TEST(ZunboReward, ReadsTheServersRecordAndWritesItsTextForm) {
  const ZunboReward reward(kReward);
  EXPECT_EQ(reward.ToString(), "AdReward { id = r-9, amount = 3, isReceived = False, user = u-1 }");
  EXPECT_TRUE(reward.isSuccess);
  // Missing fields are accepted and take defaults, whereas a present field of the wrong type is
  // refused, as the next test shows.
  const ZunboReward empty(engine::Json::object());
  EXPECT_EQ(empty.ToString(), "AdReward { id = , amount = 0, isReceived = False, user =  }");
}

TEST(ZunboReward, RefusesARecordItCannotRead) {
  EXPECT_THROW(ZunboReward(engine::Json::array()), std::invalid_argument);
  EXPECT_THROW(ZunboReward(engine::Json{{"amount", "lots"}}), std::invalid_argument);
  // 5000000000 is a valid JSON number but above the int maximum of 2147483647, so the record is
  // refused instead of being cut down.
  EXPECT_THROW(ZunboReward(engine::Json{{"amount", 5000000000LL}}), std::invalid_argument);
}

TEST(ZunboResutlAds, TextFormShowsTheOutcomeAndTheRewardOrNull) {
  EXPECT_EQ(ZunboResutlAds::CreateResultFail().ToString(), "AdResult { isSuccess = False, rewards = [null] }");
  ZunboResutlAds granted = ZunboResutlAds::CreateResultSuccess();
  granted.reward = ZunboReward(kReward);
  EXPECT_EQ(granted.ToString(),
            "AdResult { isSuccess = True, rewards = [AdReward { id = r-9, amount = 3, isReceived = False, user = u-1 "
            "}] }");
}

class RewardClaimTest : public support::ZunboSdkTest {
 protected:
  // Built afresh for each test, since an accepted claim changes this object.
  ZunboReward reward{kReward};
};

TEST_F(RewardClaimTest, AnAcceptedClaimCarriesTheNewCoinBalanceAndMarksTheRewardReceived) {
  LogIn();
  server().SetRewardAmounts(40, 0);
  const ZunboResultRequest result = Await(reward.ReceivedAsync());
  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(result.coin, 40);
  // -1 marks an amount that was not copied.
  EXPECT_EQ(result.exp, -1);
  EXPECT_TRUE(reward.isReceived);
  const auto requests = server().RequestsTo(Http::Received, "POST");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(engine::Json::parse(requests.front().body), (engine::Json{{"rewardId", "r-9"}}));
}

TEST_F(RewardClaimTest, WithoutACoinTheExperienceIsCopied) {
  LogIn();
  server().SetAnswerPatch(Http::Received, {{"data", {{"coin", nullptr}, {"exp", 12}}}});
  const ZunboResultRequest result = Await(reward.ReceivedAsync());
  EXPECT_EQ(result.coin, -1);
  EXPECT_EQ(result.exp, 12);
  EXPECT_TRUE(reward.isReceived);
}

TEST_F(RewardClaimTest, ARefusedOrLostClaimLeavesTheRewardUnreceived) {
  LogIn();
  server().SetRefusal(Http::Received, "ALREADY_RECEIVED", "Taken");
  const ZunboResultRequest refused = Await(reward.ReceivedAsync());
  EXPECT_FALSE(refused.isSuccess);
  EXPECT_EQ(refused.code, "ALREADY_RECEIVED");
  // The refused claim left the reward claimable, so the same object is used again. A refusal is
  // told by its code, a failed request by its message.
  server().SetStatus(Http::Received, 500);
  const ZunboResultRequest lost = Await(reward.ReceivedAsync());
  EXPECT_FALSE(lost.isSuccess);
  EXPECT_FALSE(lost.message.empty()) << "the transport's error text";
  EXPECT_FALSE(reward.isReceived);
}

TEST_F(RewardClaimTest, ACoinOutsideTheIntRangeIsNotCopied) {
  LogIn();
  server().SetAnswerPatch(Http::Received, {{"data", {{"coin", 5000000000LL}}}});
  engine::LogCapture log;
  const ZunboResultRequest result = Await(reward.ReceivedAsync());
  // Unlike the record's constructor, a claim does not throw on an oversized number: it logs an
  // error and leaves coin at -1.
  EXPECT_EQ(result.coin, -1);
  EXPECT_TRUE(log.ContainsError("is not an int"));
}

}  // namespace
}  // namespace zunbo
