/*
 * Follows a rewarded video from the request to the awaited result, with a simulated ad service and
 * a game server behind the adapter. Success needs a reward granted by the service and then
 * confirmed by the server; a video that fails to show, is closed early or grants nothing ends the
 * flow as failed with no confirmation request. The adapter also logs and relays the service's
 * events and reports impressions, clicks and completions under one id per video.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "support/ironsource_fixture.h"

namespace {

using platform::MediationAdUnit;
using zunbo::RewardAdsPosition;
using zunbo::ZunboSupportIronsource;
using Lines = std::vector<std::string>;

constexpr const char* kRewardPath = "/api/v1/user/reward";

class ZunboSupportIronsourceRewardedTest : public support::IronsourceTest {};

TEST_F(ZunboSupportIronsourceRewardedTest, AGrantedRewardIsConfirmedWithTheServerThroughTheFacade) {
  StartLoaded();
  // The call below goes through the facade while the checks read the adapter, so both must refer
  // to the same object.
  ASSERT_EQ(&zunbo::ZunboSupport::zunboAds(), &adapter()) << "the adapter is the facade's ad adapter";
  service().SetPlacementReward("ShopGem", "Gem", 5);
  const int& opened = Counted(adapter().rewardedVideoOnAdOpenedEvent);
  const int& closed = Counted(adapter().rewardedVideoOnAdClosedEvent);
  engine::LogCapture log;

  auto result = zunbo::ZunboSupport::ShowVideoRewardAsync(RewardAdsPosition::Shop, "shopGemRewardCD", "ShopGem");
  EXPECT_TRUE(Await(result).isSuccess);
  // The placement name and the amount come from the reward set up above: "ShopGem" and 5 give
  // "ShopGem/ Reward5".
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdRewardedEvent : PlacementName ShopGem/ Reward5"));
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdOpenedEvent"));
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdClosedEvent"));
  EXPECT_EQ(server().Count(kRewardPath), 1);
  EXPECT_GT(zunbo::ZunboSupport::GetAdCountDownInfo("shopGemRewardCD"), 0) << "the answer's cooldowns are applied";
  EXPECT_EQ(Reports(kCompletePath, 1), 1);
  const std::string id = adapter().uUidReward;
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(ReportIds(kShowPath, "VideoRewardAds"), Lines{id});
  EXPECT_EQ(ReportIds(kCompletePath, "VideoRewardAds"), Lines{id});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(ZunboSupportIronsourceRewardedTest, AVideoThatGrantsNoRewardEndsTheFlowFailedWithoutAConfirmation) {
  struct Case {
    const char* name;
    std::function<void()> script;
    bool userCloses;  // after a second on screen
  };
  const std::vector<Case> cases = {
      {"watched, no reward", [this] { service().SetRewardGranted(false); }, false},
      {"closed before its end", [] {}, true},
      {"the network fails to show it", [this] { service().FailNextShows(MediationAdUnit::RewardedVideo, 1); }, false},
      {"the placement is capped", [this] { service().SetPlacementCapped("Home", true); }, false},
  };
  Start();
  for (const auto& [name, script, userCloses] : cases) {
    SCOPED_TRACE(name);
    // Each row uses up a video, and a replacement is requested by the reload check that runs every
    // five seconds. Six seconds cover one such check.
    ASSERT_TRUE(driver().RunUntil([&] { return service().IsRewardedVideoAvailable(); }, 6));
    script();
    auto result = adapter().ShowVideoRewardAsync(RewardAdsPosition::Normal, "x2RewardCD", "Home");
    if (userCloses) {
      ASSERT_TRUE(driver().RunUntil([&] { return service().Showing().has_value(); }, 5));
      RunFor(1);
      service().CloseAd();
    }
    EXPECT_FALSE(Await(result, 10).isSuccess);
    // The server is shared by all rows, so zero here also means that no earlier row sent a late
    // confirmation.
    EXPECT_EQ(server().Count(kRewardPath), 0);
    // Reward and cap settings persist in the service and would spoil the next row. The forced show
    // failure needs no reset because it covers one show only.
    service().SetRewardGranted(true);
    service().SetPlacementCapped("Home", false);
  }
}

TEST_F(ZunboSupportIronsourceRewardedTest, AShowFailureIsLogged) {
  StartLoaded();
  service().FailNextShows(MediationAdUnit::RewardedVideo, 1);
  engine::LogCapture log;
  EXPECT_FALSE(Await(adapter().ShowVideoRewardAsync(RewardAdsPosition::Normal, "", "Home")).isSuccess);
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdShowFailedEvent"));
}

TEST_F(ZunboSupportIronsourceRewardedTest, WithoutAnAvailableVideoTheFlowFailsWithoutAskingTheService) {
  Start();
  engine::LogCapture log;
  EXPECT_FALSE(Await(adapter().ShowVideoRewardAsync(RewardAdsPosition::Normal, "", "Home")).isSuccess);
  EXPECT_TRUE(log.Contains(ZunboSupportIronsource::kNoRewardedVideo));
  // The call list would contain this exact entry if the adapter had passed the request on.
  for (const auto& call : service().Calls()) EXPECT_NE(call, "ShowRewardedVideo(Home)");
}

TEST_F(ZunboSupportIronsourceRewardedTest, AClickOnTheVideoIsReportedUnderItsImpressionId) {
  StartLoaded();
  // Without automatic closing the video stays on screen until CloseAd, which leaves time to click
  // it. Closing it by hand before a reward is granted then makes the flow fail.
  service().SetAutoClose(false);
  const int& clicked = Counted(adapter().rewardedVideoOnAdClickedEvent);
  engine::LogCapture log;
  auto result = adapter().ShowVideoRewardAsync(RewardAdsPosition::Normal, "", "Home");
  driver().RunUntil([&] { return service().Showing().has_value(); }, 5);
  RunFor(0.1);
  ASSERT_TRUE(service().ClickAd());
  EXPECT_EQ(Reports(kClickPath, 1), 1);
  EXPECT_EQ(ReportIds(kClickPath, "VideoRewardAds"), Lines{adapter().uUidReward});
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdClickedEvent"));
  EXPECT_EQ(clicked, 1);
  service().CloseAd();
  EXPECT_FALSE(Await(result).isSuccess);
}

TEST_F(ZunboSupportIronsourceRewardedTest, AvailabilityChangesAreLoggedAndRelayed) {
  const int& available = Counted(adapter().rewardedVideoOnAdAvailable);
  const int& unavailable = Counted(adapter().rewardedVideoOnAdUnavailable);
  engine::LogCapture log;
  service().FailNextLoads(MediationAdUnit::RewardedVideo, 1);
  Start();
  // Rewarded videos are first requested by the check at 5 seconds. That load is forced to fail,
  // the check at 10 seconds asks again, and 0.6 seconds more let the second load complete, giving
  // one unavailable and one available event.
  RunFor(10.6);
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdUnavailable"));
  EXPECT_TRUE(log.Contains("RewardedVideoOnAdAvailable"));
  EXPECT_EQ(unavailable, 1);
  EXPECT_EQ(available, 1);
}

}  // namespace
