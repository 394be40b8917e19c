/*
 * Runs rewarded ads end to end against a loopback server and a scripted ad adapter. A show first
 * reports its placement, then asks the adapter to play; a grant starts polling the server for
 * confirmation, and a confirmed answer updates cooldowns or money. The tests steer the server's
 * answers and the adapter's verdict, then check the result, the number of polls and their timing
 * on the engine's clock. Rewarded interstitials take the same path with differences in the report,
 * the money and the cooldowns.
 */
#include "sdk/ads/zunbo_ads_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "sdk/ads/ads_flow_fixture.h"
#include "sdk/modules/ads/ad_reward_type.h"
#include "sdk/modules/profile/zunbo_user.h"

namespace zunbo {
namespace {

using support::ScriptedAdsAdapter;
using Verdict = ScriptedAdsAdapter::Verdict;

class RewardedVideoFlowTest : public support::AdsFlowTest {
 protected:
  // The cooldown type and placement are fixed, so tests vary only the position and can look the
  // cooldown up under one key.
  engine::Task<ZunboResutlAds> ShowVideo(RewardAdsPosition position = RewardAdsPosition::Normal) {
    return ZunboSupport::ShowVideoRewardAsync(position, AdRewardType::shopGemRewardCD, "Shop_Gem");
  }
  // Counts GET requests only, which are the confirmation polls.
  int Polls() { return server().Count(Http::Reward, "GET"); }
};

TEST_F(RewardedVideoFlowTest, ARewardConfirmedOnTheThirdPollCompletesAfterTwoFiveFiveSecondsWithItsCooldowns) {
  server().SetRewardConfirmPoll(3);
  auto flow = ShowVideo();
  ASSERT_TRUE(driver().RunUntil([&] { return !ads().shows.empty(); }, 5));
  // The clock is read once the show is recorded, so the time spent on the placement report is not
  // counted in the waits.
  const double granted = engine::Time::UnscaledTime();

  const ZunboResutlAds result = Await(flow);
  const double took = engine::Time::UnscaledTime() - granted;
  EXPECT_TRUE(result.isSuccess);
  EXPECT_FALSE(result.reward.has_value());
  EXPECT_GE(took, 12.0);
  EXPECT_LT(took, 12.5) << "three waits of 2, 5 and 5 s plus three requests";
  EXPECT_EQ(Polls(), 3);
  EXPECT_EQ(ads().shows, (std::vector<std::string>{"rewarded:Shop_Gem"}));
  // The whole body is compared, so an extra field in the report would fail as well.
  EXPECT_EQ(OnlyBody(Http::typeAds),
            (engine::Json{{"typeAds", 0}, {"typeAdsCountdown", Key(AdRewardType::shopGemRewardCD)}}));
  EXPECT_EQ(ZunboSupport::GetUser()->adCooldownHelper.GetCooldown(Key(AdRewardType::shopGemRewardCD)), 300);
}

TEST_F(RewardedVideoFlowTest, AnUnconfirmedRewardPollsAtTwoSevenTwelveSeventeenAndTwentyTwoSecondsThenFails) {
  // Confirmation would come on the sixth poll, one more than the flow makes, so each of its five
  // attempts finds the reward pending.
  server().SetRewardConfirmPoll(6);
  engine::LogCapture log;
  auto flow = ShowVideo();
  ASSERT_TRUE(driver().RunUntil([&] { return !ads().shows.empty(); }, 5));
  const double granted = engine::Time::UnscaledTime();

  // A first wait of 2 s followed by four of 5 s: 2, 7, 12, 17 and 22.
  const std::vector<double> expected = {2, 7, 12, 17, 22};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(driver().RunUntil([&] { return Polls() == static_cast<int>(i) + 1; }, 10));
    const double at = engine::Time::UnscaledTime() - granted;
    EXPECT_GE(at, expected[i]) << "poll " << i + 1;
    // The allowance grows by 0.1 s per poll because each earlier request delays the later ones:
    // the first must come before 2.1 s, the fifth before 22.5 s.
    EXPECT_LT(at, expected[i] + 0.1 * static_cast<double>(i + 1)) << "poll " << i + 1;
    // The fifth poll is left out, since the flow may finish as soon as that one is answered.
    if (i + 1 < expected.size()) {
      EXPECT_FALSE(flow.IsDone()) << "poll " << i + 1;
    }
  }
  EXPECT_FALSE(Await(flow, 2).isSuccess);
  // Ten seconds is twice the polling interval, long enough for a stray sixth poll to show up.
  RunFor(10);
  EXPECT_EQ(Polls(), 5) << "the flow gives up after five attempts";
  int retries = 0;
  for (const auto& line : log.lines()) retries += line.text == ZunboAdsBase::kNoRewardRetrying;
  // The retry line is logged after the last attempt too, hence five and not four.
  EXPECT_EQ(retries, 5);
}

struct MoneyCase {
  RewardAdsPosition position;
  int moneyReads;
  int money;
};

// Lets the test framework print the position in failure messages instead of the raw bytes of the
// struct.
void PrintTo(const MoneyCase& c, std::ostream* out) { *out << ToString(c.position); }

class RewardedVideoMoneyTest : public RewardedVideoFlowTest, public ::testing::WithParamInterface<MoneyCase> {};

// The shop case reads the money once and sees 5. At the normal position the reward is confirmed as
// well, but no read follows and the local balance stays 0.
TEST_P(RewardedVideoMoneyTest, AConfirmedRewardRefreshesTheMoneyOnlyAtTheShop) {
  server().SetRewardAmounts(100, 5);
  EXPECT_TRUE(Await(ShowVideo(GetParam().position)).isSuccess);
  EXPECT_EQ(server().Count(Http::Money, "GET"), GetParam().moneyReads);
  EXPECT_EQ(ZunboSupport::GetUser()->Money(), GetParam().money);
}

INSTANTIATE_TEST_SUITE_P(Positions, RewardedVideoMoneyTest,
                         ::testing::Values(MoneyCase{RewardAdsPosition::Shop, 1, 5},
                                           MoneyCase{RewardAdsPosition::Normal, 0, 0}));

// One row of the decision table. An empty arrange leaves the server as it is; shown and success
// are separate because an ad can play and still earn nothing.
struct ShowCase {
  const char* name;
  std::function<void(support::ZunboTestServer&)> arrange;
  Verdict verdict;
  bool shown;
  bool success;
  int polls;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class RewardedVideoShowTest : public RewardedVideoFlowTest, public ::testing::WithParamInterface<ShowCase> {
 public:
  // Refusal and wire failure are kept apart because the flow treats them differently: after a
  // refusal the ad still plays, while an HTTP 500 ends the flow before the adapter is asked.
  static void ServerRefusesThePlacementReport(support::ZunboTestServer& server) {
    server.SetRefusal(Http::typeAds, "NOT_ALLOWED", "No");
  }
  static void PlacementReportFailsOnTheWire(support::ZunboTestServer& server) { server.SetStatus(Http::typeAds, 500); }
};

TEST_P(RewardedVideoShowTest, TheVerdictOfTheNetworkAndThePlacementReportDecideTheFlow) {
  const ShowCase& c = GetParam();
  // Calling an empty std::function throws, so rows without an arrangement must be skipped here.
  if (c.arrange) c.arrange(server());
  ads().verdict = c.verdict;
  const ZunboResutlAds result = Await(ShowVideo());
  EXPECT_EQ(result.isSuccess, c.success);
  EXPECT_EQ(ads().shows.size(), c.shown ? 1u : 0u);
  EXPECT_EQ(Polls(), c.polls) << "only a granted ad is confirmed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideoShowTest,
    ::testing::Values(ShowCase{"Granted", nullptr, Verdict::Grant, true, true, 1},
                      ShowCase{"ShowFailed", nullptr, Verdict::Fail, true, false, 0},
                      ShowCase{"PlacementReportFailedOnTheWire", &RewardedVideoShowTest::PlacementReportFailsOnTheWire,
                               Verdict::Grant, false, false, 0},
                      // The server kept no placement, so it never confirms; the ad still plays.
                      ShowCase{"PlacementRefusedStillPlays", &RewardedVideoShowTest::ServerRefusesThePlacementReport,
                               Verdict::Grant, true, false, 5}));

// The patch alters the server's reward answer, and the error is text that must then appear in the
// error log.
struct AnswerCase {
  const char* name;
  engine::Json patch;
  const char* error;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class RewardedVideoAnswerTest : public RewardedVideoFlowTest, public ::testing::WithParamInterface<AnswerCase> {};

// The reward and the cooldowns are judged separately: a confirmed answer pays even when its
// cooldown data is missing or of the wrong type. The cooldown then reads -1, as for a key that was
// never set.
TEST_P(RewardedVideoAnswerTest, AConfirmationWithoutReadableCooldownsIsLoggedAndStillGrantsTheReward) {
  server().SetAnswerPatch(Http::Reward, GetParam().patch);
  engine::LogCapture log;
  EXPECT_TRUE(Await(ShowVideo()).isSuccess);
  EXPECT_TRUE(log.ContainsError(GetParam().error));
  EXPECT_EQ(Polls(), 1) << "a confirmed answer stops the polling";
  EXPECT_EQ(ZunboSupport::GetUser()->adCooldownHelper.GetCooldown(Key(AdRewardType::shopGemRewardCD)), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RewardedVideoAnswerTest,
    ::testing::Values(
        AnswerCase{"NoData", {{"data", nullptr}}, ZunboAdsBase::kDataMissing},
        AnswerCase{"DataNotAnObject", {{"data", 7}}, ZunboAdsBase::kDataMissing},
        AnswerCase{"NoAdsCountdown", {{"data", {{"adsCountdown", nullptr}}}}, ZunboAdsBase::kAdsCountdownMissing},
        AnswerCase{
            "AdsCountdownNotAnObject", {{"data", {{"adsCountdown", "soon"}}}}, ZunboAdsBase::kAdsCountdownMissing},
        AnswerCase{"AdsCountdownUnreadable",
                   {{"data", {{"adsCountdown", {{"shopGemRewardCD_com.zunbo.test", "soon"}}}}}},
                   "adsCountdown cannot be read"}));

// Unlike a pending reward, which is polled again, an unreadable answer ends the flow at once. The
// 5 s limit lies between the first poll at 2 s and a possible second at 7 s.
TEST_F(RewardedVideoFlowTest, AnAnswerThatIsNotJsonEndsTheConfirmationWithAFailure) {
  server().SetRawAnswer(Http::Reward, "<html>gateway</html>");
  engine::LogCapture log;
  const ZunboResutlAds result = Await(ShowVideo(), 5);
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(Polls(), 1);
  EXPECT_TRUE(log.ContainsError("Reward confirmation failed"));
}

TEST_F(RewardedVideoFlowTest, ANewerShowEndsTheWaitingOneAndOnlyTheNewerIsConfirmed) {
  // A silent adapter records the show but reports no outcome, which keeps the first flow waiting
  // while the second begins.
  ads().verdict = Verdict::Silent;
  auto first = ShowVideo();
  ASSERT_TRUE(driver().RunUntil([&] { return ads().shows.size() == 1; }, 5));
  auto second = ShowVideo();
  ASSERT_TRUE(driver().RunUntil([&] { return ads().shows.size() == 2; }, 5));
  // The first flow must already be over when the second show reaches the adapter, so the success
  // reported below can only settle the second.
  ASSERT_TRUE(first.IsDone());
  EXPECT_FALSE(first.Result().isSuccess);
  EXPECT_FALSE(second.IsDone());

  ZunboAdsBase::CallHook(ads().RewardedOnAdSuccess);
  EXPECT_TRUE(Await(second).isSuccess);
  EXPECT_EQ(Polls(), 1);
}

TEST_F(RewardedVideoFlowTest, AFailureReportAfterTheGrantLeavesTheConfirmationInCharge) {
  ads().verdict = Verdict::Silent;
  auto flow = ShowVideo();
  ASSERT_TRUE(driver().RunUntil([&] { return !ads().shows.empty(); }, 5));
  // Networks may report more than once for one ad. The first success moves the flow on to
  // confirmation, after which the failure and the repeated success change nothing.
  ZunboAdsBase::CallHook(ads().RewardedOnAdSuccess);
  ZunboAdsBase::CallHook(ads().RewardedOnAdFailed);
  ZunboAdsBase::CallHook(ads().RewardedOnAdSuccess);
  EXPECT_FALSE(flow.IsDone());
  EXPECT_TRUE(Await(flow).isSuccess);
  EXPECT_EQ(Polls(), 1) << "one grant, one confirmation";
}

TEST_F(RewardedVideoFlowTest, AnAdapterDestroyedWhileAShowWaitsFailsItAndHandsTheFacadeBackItsPlaceholder) {
  ads().verdict = Verdict::Silent;
  auto flow = ShowVideo();
  ASSERT_TRUE(driver().RunUntil([&] { return !ads().shows.empty(); }, 5));
  // The frame that follows lets the destruction take effect. The adapter must not be used through
  // ads() after that.
  engine::GameObject::Destroy(ads().gameObject());
  Frames(1);
  ASSERT_TRUE(flow.IsDone());
  EXPECT_FALSE(flow.Result().isSuccess);
  // Compared by address: the facade must hold its own placeholder again and not a pointer to the
  // destroyed adapter.
  EXPECT_EQ(&ZunboSupport::zunboAds(), &ZunboSupport::NullAds());
}

class RewardedInterstitialFlowTest : public RewardedVideoFlowTest {
 protected:
  engine::Task<ZunboResutlAds> Show() { return ZunboSupport::ShowRewardIntersitialAsync(RewardAdsPosition::Normal); }
};

TEST_F(RewardedInterstitialFlowTest, ANetworkWithoutRewardedInterstitialsFailsTheFlowRightAfterThePlacementReport) {
  ads().hasRewardedInterstitials = false;
  auto flow = Show();
  ASSERT_TRUE(driver().RunUntil([&] { return flow.IsDone(); }, 2)) << "the caller is not left waiting";
  EXPECT_FALSE(flow.Result().isSuccess);
  // This report carries no cooldown key, unlike that of a rewarded video, and it is sent even
  // though nothing can be shown afterwards.
  EXPECT_EQ(OnlyBody(Http::typeAds), (engine::Json{{"typeAds", 0}}));
  EXPECT_EQ(Polls(), 0);
}

TEST_F(RewardedInterstitialFlowTest, AGrantedOneIsConfirmedAndAlwaysRefreshesTheMoneyWithoutReadingCooldowns) {
  // The answer offers a cooldown of 40 for another key. It has to stay unread, so the lookup below
  // still gives -1.
  server().SetAnswerPatch(Http::Reward, {{"data", {{"adsCountdown", {{"levelUpCD_com.zunbo.test", 40}}}}}});
  EXPECT_TRUE(Await(Show()).isSuccess);
  EXPECT_EQ(ads().shows, (std::vector<std::string>{"rewardedInterstitial"}));
  // One money read at the normal position, where a rewarded video makes none.
  EXPECT_EQ(server().Count(Http::Money, "GET"), 1);
  EXPECT_EQ(ZunboSupport::GetUser()->adCooldownHelper.GetCooldown(Key("levelUpCD")), -1);
}

// The empty show list proves the order: the placement report must succeed on the wire before the
// adapter is asked for anything.
TEST_F(RewardedInterstitialFlowTest, AFailedPlacementReportEndsItBeforeAnyShow) {
  server().SetStatus(Http::typeAds, 503);
  EXPECT_FALSE(Await(Show()).isSuccess);
  EXPECT_TRUE(ads().shows.empty());
}

}  // namespace
}  // namespace zunbo
