/*
 * Drives the interstitial flow, the ad tracking reports and the profile reload on regained focus
 * against a test server, then checks what came back and which requests arrived. The interstitial
 * tests await a flow and then inspect the requests it left behind. The tracking reports return
 * nothing to await, so those tests run the loop until the server has seen a request, or long
 * enough for an unwanted one to arrive. The focus tests count profile GETs while the game clock
 * decides whether another reload is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "engine/loop/time.h"
#include "sdk/ads/ads_flow_fixture.h"
#include "sdk/ads/zunbo_ads_base.h"
#include "sdk/modules/ads/ad_interstitial_type.h"
#include "sdk/modules/ads/ad_name.h"
#include "sdk/modules/profile/zunbo_user.h"

namespace zunbo {
namespace {

using Verdict = support::ScriptedAdsAdapter::Verdict;

class InterstitialFlowTest : public support::AdsFlowTest {};

TEST_F(InterstitialFlowTest, AShownInterstitialReportsItsCooldownKeyAndReadsTheCooldownsBack) {
  server().SetAdCooldownSeconds(45);
  EXPECT_TRUE(Await(ZunboSupport::ShowInterstitialAdAsync("Retry", AdInterstitialType::retryCD)));
  EXPECT_EQ(ads().shows, (std::vector<std::string>{"interstitial:Retry"}));
  EXPECT_EQ(OnlyBody(Http::Interstitial), (engine::Json{{"typeAdsCountdown", Key(AdInterstitialType::retryCD)}}));
  EXPECT_EQ(ZunboSupport::GetAdCountDownInfo(AdInterstitialType::retryCD), 45);
}

TEST_F(InterstitialFlowTest, WithoutACooldownTypeNothingIsReportedAndTheFlowStillSucceeds) {
  EXPECT_TRUE(Await(ZunboSupport::ShowInterstitialAdAsync("Home", "")));
  EXPECT_EQ(server().Count(Http::Interstitial), 0);
}

TEST_F(InterstitialFlowTest, AReportThatFailsLeavesTheShownAdCountedAsShown) {
  server().SetStatus(Http::Interstitial, 500);
  EXPECT_TRUE(Await(ZunboSupport::ShowInterstitialAdAsync("Retry", AdInterstitialType::retryCD)));
  EXPECT_EQ(server().Count(Http::Interstitial), 1);
  // The failed report leaves no countdown for this type, which reads as -1. The true result above
  // therefore comes from the ad having been shown and not from the report.
  EXPECT_EQ(ZunboSupport::GetAdCountDownInfo(AdInterstitialType::retryCD), -1);
}

TEST_F(InterstitialFlowTest, AShowFailureGivesFalseAndReportsNothing) {
  ads().verdict = Verdict::Fail;
  EXPECT_FALSE(Await(ZunboSupport::ShowInterstitialAdAsync("Retry", AdInterstitialType::retryCD)));
  EXPECT_EQ(server().Count(Http::Interstitial), 0);
}

TEST_F(InterstitialFlowTest, TheBaseAdapterHasNoAdsSoEveryFlowFailsAtOnce) {
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<ZunboAdsBase>();
  ZunboSupport::SetZunboAds(bare);
  auto interstitial = ZunboSupport::ShowInterstitialAdAsync("Retry", "");
  // No frame has run since the call, so the failure must already be settled when the function
  // returns. ASSERT also keeps Result from being read on an unfinished flow.
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_FALSE(interstitial.Result());
  EXPECT_FALSE(Await(ZunboSupport::ShowVideoRewardAsync(RewardAdsPosition::Normal, "gameplayCD", "x"), 2).isSuccess);
  EXPECT_EQ(server().Count(Http::Reward), 0);
}

// Gives each tracking test a known package id and no pending quit. The application state is
// static, so a quit requested by one click answer would otherwise still be set when another test
// expects none.
class TrackingTest : public support::ZunboSdkTest {
 protected:
  void SetUp() override {
    ZunboSdkTest::SetUp();
    engine::Application::ResetForTests();
    AppIdentity::SetPackageId("com.zunbo.test");
  }
  void TearDown() override { engine::Application::ResetForTests(); }
  /// Runs until the server has seen `count` requests to `path`, and a little longer for the answer.
  void RunUntilSeen(const char* path, int count = 1) {
    // An ASSERT in a helper returns from the helper only, so after a timeout the test body carries
    // on with the failure recorded. More requests than count also pass here; a test that needs an
    // exact number checks it itself.
    ASSERT_TRUE(driver().RunUntil([&] { return server().Count(path) >= count; }, 5));
    RunFor(0.5);
  }
};

TEST_F(TrackingTest, WithoutAProfileNoReportIsSent) {
  ZunboAdsBase::RequestTrackingAdShowSuccess(AdName::Banner, "u-1");
  ZunboAdsBase::RequestTrackingAdCompleteSuccess(AdName::Banner, "u-1");
  ZunboAdsBase::RequestTrackingAdTypeClick(AdName::Banner, "u-1");
  RunFor(2);
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(TrackingTest, EachReportPostsTheAdTheProfileThePackageAndTheImpression) {
  LogIn();
  const ZunboUser& user = *ZunboSupport::GetUser();
  const std::pair<void (*)(const std::string&, const std::string&), const char*> reports[] = {
      {&ZunboAdsBase::RequestTrackingAdTypeClick, ZunboConstants::Http::adTrackingClick},
      {&ZunboAdsBase::RequestTrackingAdShowSuccess, ZunboConstants::Http::adTrackingShow},
      {&ZunboAdsBase::RequestTrackingAdCompleteSuccess, ZunboConstants::Http::adTrackingComplete}};
  for (const auto& [report, path] : reports) {
    report(AdName::VideoRewardAds, "impression-7");
    RunUntilSeen(path);
    const auto requests = server().RequestsTo(path, "POST");
    // ASSERT stops the test before front() is called on an empty list.
    ASSERT_EQ(requests.size(), 1u) << path;
    EXPECT_EQ(engine::Json::parse(requests.front().body), (engine::Json{{"adsType", "VideoRewardAds"},
                                                                        {"userId", user.Id()},
                                                                        {"adsID", user.adsId},
                                                                        {"gamePackage", "com.zunbo.test"},
                                                                        {"uuid", "impression-7"}}))
        << path;
  }
  EXPECT_FALSE(engine::Application::QuitRequested());
}

struct ClickCase {
  const char* name;
  engine::Json patch;
  bool quits;
};

// gtest finds this through the namespace of ClickCase and prints the label instead of the bytes of
// the struct. No name generator is passed to the instantiation, so the tests themselves are
// numbered 0 to 4.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickReportTest : public TrackingTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickReportTest, TheServerCanCloseTheApplicationFromAClickReport) {
  LogIn();
  server().SetAnswerPatch(ZunboConstants::Http::adTrackingClick, GetParam().patch);
  ZunboAdsBase::RequestTrackingAdTypeClick(AdName::InterstitialAd, "u-2");
  RunUntilSeen(ZunboConstants::Http::adTrackingClick);
  EXPECT_EQ(engine::Application::QuitRequested(), GetParam().quits);
}

// Only a numeric close of 1 quits. The other cases each break one condition: a zero, a status of
// 201, a false success flag, or the text "1" in place of the number.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClickReportTest,
    ::testing::Values(ClickCase{"CloseOne", {{"data", {{"close", 1}}}}, true},
                      ClickCase{"CloseZero", {{"data", {{"close", 0}}}}, false},
                      ClickCase{"Status201", {{"data", {{"close", 1}}}, {"statusCode", 201}}, false},
                      ClickCase{"NotSuccessful", {{"data", {{"close", 1}}}, {"isSuccess", false}}, false},
                      ClickCase{"CloseAsText", {{"data", {{"close", "1"}}}}, false}));

TEST_F(TrackingTest, ShowAndCompleteAnswersAreNotRead) {
  LogIn();
  server().SetAnswerPatch(ZunboConstants::Http::adTrackingShow, {{"data", {{"close", 1}}}});
  ZunboAdsBase::RequestTrackingAdShowSuccess(AdName::Banner, "u-3");
  RunUntilSeen(ZunboConstants::Http::adTrackingShow);
  EXPECT_FALSE(engine::Application::QuitRequested());
}

class FocusReloadTest : public support::AdsFlowTest {
 protected:
  int Reloads() { return server().Count(Http::Info, "GET"); }
  // Focus is lost first so that each call is a full loss and return; the frames let the reload get
  // started.
  void Focus() {
    engine::World::Get().BroadcastFocus(false);
    engine::World::Get().BroadcastFocus(true);
    Frames(3);
  }
};

TEST_F(FocusReloadTest, RegainingFocusReloadsTheProfileAtMostOncePerFiveSecondsOfGameTime) {
  // Brings the game clock to at least 5.5 seconds, so the first focus lies outside a five-second
  // window counted from zero. At 2 seconds it runs 3.5 more; past 5.5 the max keeps the wait at
  // zero.
  RunFor(std::max(0.0, 5.5 - engine::Time::GameTime()));
  Focus();
  ASSERT_TRUE(driver().RunUntil([&] { return Reloads() == 1; }, 5));
  // The second focus comes about 4 seconds after the reload and is ignored. Two more seconds put
  // the third at about 6, past the limit. An ignored focus must not restart the window, or the
  // third would be only 2 seconds into it.
  RunFor(4);
  Focus();
  RunFor(1);
  EXPECT_EQ(Reloads(), 1) << "within five seconds of the last reload";
  RunFor(1);
  Focus();
  ASSERT_TRUE(driver().RunUntil([&] { return Reloads() == 2; }, 5));
}

TEST_F(FocusReloadTest, NothingIsReloadedWhileLoggedOut) {
  ZunboLoginSupport::ResetForTests();
  // Six seconds is past the reload limit, so the zero count below is due to the missing login and
  // not to the time window.
  RunFor(6);
  Focus();
  RunFor(1);
  EXPECT_EQ(Reloads(), 0);
}

}  // namespace
}  // namespace zunbo
