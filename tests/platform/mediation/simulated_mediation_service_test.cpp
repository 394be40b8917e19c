/*
 * Drives the simulated ad mediation service through starting, loading, showing and closing ads,
 * and compares the events it raises. A test makes calls, moves time on with RunFor, then takes the
 * lines that EventLog has gathered and compares the whole list, so a missing, extra or misplaced
 * event fails it. An ad unit has to be started before it can load and loaded before it can show.
 * StartAll and LoadReady bring the service to those states and throw away the lines of the setup.
 */
#include "platform/mediation/simulated_mediation_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using platform::MediationAdInfo;
using platform::MediationAdUnit;
using platform::MediationBannerPosition;
using platform::MediationBannerSize;
using platform::MediationError;
using platform::MediationImpressionData;
using platform::MediationPlacement;
using platform::SimulatedMediationService;

// Writes every event of a service into one list of lines, in arrival order.
struct EventLog {
  std::vector<std::string> lines;

  // The handlers keep a pointer to this log, so it must not be copied or moved after it has
  // subscribed.
  explicit EventLog(platform::MediationEvents& e) {
    // The returned handler takes any arguments and ignores them, so one helper fits events with
    // different signatures. It holds its own copy of the line.
    auto note = [this](const std::string& line) { return [this, line](auto&&...) { lines.push_back(line); }; };
    auto error = [this](const std::string& line) {
      // Only the error is used; whatever an event passes after it is swallowed. A failed show
      // gives, for example, "int-show-failed:NotReady".
      return [this, line](const MediationError& err, auto&&...) { lines.push_back(line + ":" + ToString(err.code)); };
    };
    e.onSdkInitializationCompleted += note("init");
    // A banner has an empty placement here, so its line ends in a colon: "impression:Banner:".
    e.onImpressionDataReady += [this](const MediationImpressionData& d) {
      lines.push_back("impression:" + ToString(d.adUnit) + ":" + d.placement);
    };
    e.bannerOnAdLoaded += note("banner-loaded");
    e.bannerOnAdLoadFailed += error("banner-load-failed");
    e.bannerOnAdClicked += note("banner-clicked");
    e.bannerOnAdScreenPresented += note("banner-presented");
    e.bannerOnAdScreenDismissed += note("banner-dismissed");
    e.bannerOnAdLeftApplication += note("banner-left");
    e.interstitialOnAdReady += note("int-ready");
    e.interstitialOnAdLoadFailed += error("int-load-failed");
    e.interstitialOnAdOpened += note("int-opened");
    e.interstitialOnAdClicked += note("int-clicked");
    e.interstitialOnAdShowSucceeded += note("int-shown");
    e.interstitialOnAdShowFailed += error("int-show-failed");
    e.interstitialOnAdClosed += note("int-closed");
    e.rewardedVideoOnAdAvailable += note("rv-available");
    e.rewardedVideoOnAdUnavailable += note("rv-unavailable");
    e.rewardedVideoOnAdOpened += note("rv-opened");
    e.rewardedVideoOnAdClosed += note("rv-closed");
    // Five gems for the placement Shop become "rv-rewarded:Shop:Gemx5".
    e.rewardedVideoOnAdRewarded += [this](const MediationPlacement& p, const MediationAdInfo&) {
      lines.push_back("rv-rewarded:" + p.placementName + ":" + p.rewardName + "x" + std::to_string(p.rewardAmount));
    };
    e.rewardedVideoOnAdShowFailed += error("rv-show-failed");
    e.rewardedVideoOnAdClicked += [this](const MediationPlacement& p, const MediationAdInfo&) {
      lines.push_back("rv-clicked:" + p.placementName);
    };
  }
  // Returns the lines and leaves the list empty, so the next check sees only what came after this
  // one.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class SimulatedMediationServiceTest : public support::EngineTest {
 protected:
  // All waits in the tests follow from these values: start 0.5, load 1.0, ad 3.0 seconds. Tests
  // stop a little before or after a limit, such as 0.9 and 1.1 for a load, so changing a delay
  // here means changing those steps too.
  SimulatedMediationServiceTest() {
    service.SetInitDelay(0.5);
    service.SetLoadDelay(MediationAdUnit::Interstitial, 1.0);
    service.SetLoadDelay(MediationAdUnit::RewardedVideo, 1.0);
    service.SetLoadDelay(MediationAdUnit::Banner, 1.0);
    service.SetAdDuration(3.0);
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void StartAll() {
    ASSERT_TRUE(
        service.Init("key", {MediationAdUnit::RewardedVideo, MediationAdUnit::Interstitial, MediationAdUnit::Banner}));
    // Has to come before the start delay is over. In automatic mode a rewarded video would begin
    // to load by itself after the start and add events and loads that the tests do not expect.
    service.SetManualLoadRewardedVideo(true);
    // Passes the start delay of 0.5, so the "init" line is in the log and is dropped by the next
    // call.
    RunFor(0.6);
    log.Take();
  }
  // Any unit other than Interstitial loads a rewarded video, so this must not be called for a
  // banner.
  void LoadReady(MediationAdUnit unit) {
    if (unit == MediationAdUnit::Interstitial) service.LoadInterstitial();
    else service.LoadRewardedVideo();
    RunFor(1.1);
    log.Take();
  }

  // The service must be declared before the log, whose initialiser subscribes to the service's
  // events.
  SimulatedMediationService service;
  EventLog log{service.Events()};
};

TEST_F(SimulatedMediationServiceTest, InitRefusesAnEmptyKeyOrNoUnitsAndStartsNothing) {
  EXPECT_FALSE(service.Init("", {MediationAdUnit::Banner}));
  EXPECT_FALSE(service.Init("key", {}));
  RunFor(1);
  EXPECT_FALSE(service.IsStarted(MediationAdUnit::Banner));
  // A refused Init is not recorded either, so the list of Init calls holds accepted ones only.
  EXPECT_TRUE(service.InitCalls().empty());
  EXPECT_TRUE(log.Take().empty());
}

TEST_F(SimulatedMediationServiceTest, InitCompletesOnceAfterItsDelayForEveryUnitStarted) {
  service.SetManualLoadRewardedVideo(true);
  ASSERT_TRUE(service.Init("r-key", {MediationAdUnit::RewardedVideo}));
  ASSERT_TRUE(service.Init("i-key", {MediationAdUnit::Interstitial}));
  // A unit counts as started at once, while the initialisation is still running. Units add up over
  // several Init calls.
  EXPECT_TRUE(service.IsStarted(MediationAdUnit::Interstitial));
  EXPECT_FALSE(service.IsStarted(MediationAdUnit::Banner));
  RunFor(0.4);
  EXPECT_FALSE(service.IsInitializationCompleted());
  RunFor(0.2);
  EXPECT_TRUE(service.IsInitializationCompleted());
  // Starting one more unit after completion raises no second event, which is why the log holds a
  // single "init" line.
  ASSERT_TRUE(service.Init("b-key", {MediationAdUnit::Banner}));
  RunFor(1);
  EXPECT_EQ(log.Take(), Lines{"init"});
  ASSERT_EQ(service.InitCalls().size(), 3u);
  EXPECT_EQ(service.InitCalls()[1].appKey, "i-key");
  // Index 1, because SetManualLoadRewardedVideo made the entry before it. The delays set by the
  // fixture do not appear in the call log.
  EXPECT_EQ(service.Calls()[1], "Init([RewardedVideo])") << "the call log leaves keys out";
}

TEST_F(SimulatedMediationServiceTest, AnAdIsReadyAfterItsLoadDelayAndALoadInProgressIgnoresMoreRequests) {
  StartAll();
  service.LoadInterstitial();
  service.LoadInterstitial();
  EXPECT_TRUE(log.Take().empty()) << "events arrive on the main loop, not inside the call";
  RunFor(0.9);
  EXPECT_FALSE(service.IsInterstitialReady());
  RunFor(0.2);
  EXPECT_TRUE(service.IsInterstitialReady());
  // The ad is already loaded, so this request is ignored as well: the load count stays at 1 and no
  // second "int-ready" arrives.
  service.LoadInterstitial();
  RunFor(2);
  EXPECT_EQ(service.LoadCount(MediationAdUnit::Interstitial), 1);
  EXPECT_EQ(log.Take(), Lines{"int-ready"});
}

TEST_F(SimulatedMediationServiceTest, LoadsFailForAnUnstartedUnitWithoutFillAndForScriptedFailures) {
  service.LoadInterstitial();
  // A load for a unit that is not started fails without waiting for the load delay of 1.0.
  RunFor(0.1);
  EXPECT_EQ(log.Take(), Lines{"int-load-failed:NotInitialised"});
  StartAll();
  // The scripted failure is used up by one load, so the first of the next two ends with NoFill and
  // the second succeeds.
  service.FailNextLoads(MediationAdUnit::Interstitial, 1);
  service.LoadInterstitial();
  RunFor(1.1);
  service.LoadInterstitial();
  RunFor(1.1);
  EXPECT_EQ(log.Take(), (Lines{"int-load-failed:NoFill", "int-ready"}));
  service.SetFill(MediationAdUnit::RewardedVideo, false);
  service.LoadRewardedVideo();
  RunFor(1.1);
  EXPECT_FALSE(service.IsRewardedVideoAvailable());
  // A rewarded video without fill reports that it is unavailable, where an interstitial reports a
  // failed load with an error code.
  EXPECT_EQ(log.Take(), Lines{"rv-unavailable"});
}

TEST_F(SimulatedMediationServiceTest, AWatchedRewardedVideoGrantsThePlacementsRewardBeforeItCloses) {
  StartAll();
  service.SetPlacementReward("Shop", "Gem", 5);
  LoadReady(MediationAdUnit::RewardedVideo);
  service.ShowRewardedVideo("Shop");
  // The ad is used up as soon as the show is accepted, before any event has arrived.
  EXPECT_FALSE(service.IsRewardedVideoAvailable());
  RunFor(0.1);
  EXPECT_EQ(log.Take(), (Lines{"rv-opened", "rv-unavailable", "impression:RewardedVideo:Shop"}));
  ASSERT_TRUE(service.Showing());
  // Of the 3.0 seconds, 0.1 has passed.
  EXPECT_NEAR(service.Showing()->secondsLeft, 2.9, 0.05);
  // Brings the total to 3.1, just past the end of the ad, where the reward must come before the
  // closing.
  RunFor(3);
  EXPECT_EQ(log.Take(), (Lines{"rv-rewarded:Shop:Gemx5", "rv-closed"}));
  EXPECT_FALSE(service.Showing());
}

TEST_F(SimulatedMediationServiceTest, ARewardedVideoClosedEarlyOrScriptedWithoutRewardGrantsNothing) {
  StartAll();
  LoadReady(MediationAdUnit::RewardedVideo);
  service.ShowRewardedVideo("p");
  RunFor(1);
  // Closes after 1 of 3 seconds. The long wait that follows passes the moment at which the reward
  // would have been due, and shows that it does not come late.
  EXPECT_TRUE(service.CloseAd());
  RunFor(5);
  EXPECT_EQ(log.Take(), (Lines{"rv-opened", "rv-unavailable", "impression:RewardedVideo:p", "rv-closed"}));

  // The ad now runs to its end and is closed by itself, yet the events are the same as for an
  // early close.
  service.SetRewardGranted(false);
  LoadReady(MediationAdUnit::RewardedVideo);
  service.ShowRewardedVideo("p");
  RunFor(4);
  EXPECT_EQ(log.Take(), (Lines{"rv-opened", "rv-unavailable", "impression:RewardedVideo:p", "rv-closed"}));
}

TEST_F(SimulatedMediationServiceTest, WithoutAutoCloseAWatchedAdWaitsForTheUserToCloseIt) {
  StartAll();
  service.SetAutoClose(false);
  LoadReady(MediationAdUnit::RewardedVideo);
  service.ShowRewardedVideo("p");
  RunFor(10);
  ASSERT_TRUE(service.Showing());
  EXPECT_TRUE(service.Showing()->watched);
  // The remaining time stops at zero and does not go negative, although 10 seconds have passed for
  // an ad of 3.
  EXPECT_EQ(service.Showing()->secondsLeft, 0);
  EXPECT_TRUE(service.ClickAd());
  EXPECT_TRUE(service.CloseAd());
  // The first call ended the show, so there is nothing left to close.
  EXPECT_FALSE(service.CloseAd());
  RunFor(0.1);
  // The reward came when the ad had been watched, before the click and the close. A placement
  // without a configured reward grants one "Reward".
  EXPECT_EQ(log.Take(), (Lines{"rv-opened", "rv-unavailable", "impression:RewardedVideo:p", "rv-rewarded:p:Rewardx1",
                               "rv-clicked:p", "rv-closed"}));
}

TEST_F(SimulatedMediationServiceTest, AnInterstitialReportsOpenedAndShownThenClosesAfterItsDuration) {
  StartAll();
  LoadReady(MediationAdUnit::Interstitial);
  service.ShowInterstitial("Result");
  RunFor(0.1);
  EXPECT_EQ(log.Take(), (Lines{"int-opened", "int-shown", "impression:Interstitial:Result"}));
  EXPECT_TRUE(service.ClickAd());
  RunFor(3);
  EXPECT_EQ(log.Take(), (Lines{"int-clicked", "int-closed"}));
  // The ad closed by itself after 3.0 seconds, so a click has nothing to hit and returns false.
  EXPECT_FALSE(service.ClickAd());
}

TEST_F(SimulatedMediationServiceTest, ShowsFailWhenNothingIsReadyCappedAlreadyShowingOrScripted) {
  StartAll();
  service.ShowInterstitial("a");
  RunFor(0.1);
  EXPECT_EQ(log.Take(), Lines{"int-show-failed:NotReady"});

  service.SetPlacementCapped("capped", true);
  LoadReady(MediationAdUnit::Interstitial);
  service.ShowInterstitial("capped");
  RunFor(0.1);
  EXPECT_EQ(log.Take(), Lines{"int-show-failed:PlacementCapped"});
  EXPECT_TRUE(service.IsInterstitialReady()) << "a refused show keeps the ad";

  // Both ads are ready now, so the show of the rewarded video below can be refused only because
  // the interstitial is on screen.
  LoadReady(MediationAdUnit::RewardedVideo);
  service.ShowInterstitial("a");
  service.ShowRewardedVideo("b");
  RunFor(0.1);
  EXPECT_EQ(log.Take(),
            (Lines{"int-opened", "int-shown", "impression:Interstitial:a", "rv-show-failed:AlreadyShowing"}));
  // Lets the interstitial end, with 3.1 seconds in total. Otherwise the next show would fail with
  // AlreadyShowing again.
  RunFor(3);
  log.Take();

  // The rewarded video is still loaded, because the refusal above kept it. A scripted failure is
  // different: it happens during the attempt and uses the ad up.
  service.FailNextShows(MediationAdUnit::RewardedVideo, 1, "renderer crashed");
  service.ShowRewardedVideo("b");
  RunFor(0.1);
  EXPECT_EQ(log.Take(), Lines{"rv-show-failed:ShowFailed"});
  EXPECT_FALSE(service.IsRewardedVideoAvailable()) << "a failed attempt uses the ad up";
}

TEST_F(SimulatedMediationServiceTest, ABannerLoadsHiddenAndIsShownHiddenAndShownAgainByTheCaller) {
  StartAll();
  service.LoadBanner(MediationBannerSize::Smart(), MediationBannerPosition::Top);
  EXPECT_TRUE(service.Banner().loading);
  RunFor(1.1);
  EXPECT_TRUE(service.Banner().loaded);
  EXPECT_FALSE(service.Banner().visible);
  service.DisplayBanner();
  // Displaying a banner that is already visible changes nothing. Only the change from hidden to
  // visible counts, so three calls give a display count of 2 and two impressions. Hiding keeps the
  // banner loaded, and no new load is needed to show it again.
  service.DisplayBanner();
  service.HideBanner();
  EXPECT_TRUE(service.Banner().loaded);
  service.DisplayBanner();
  RunFor(0.1);
  EXPECT_TRUE(service.Banner().visible);
  EXPECT_EQ(service.Banner().position, MediationBannerPosition::Top);
  EXPECT_EQ(service.Banner().size, MediationBannerSize::Smart());
  EXPECT_EQ(service.BannerDisplayCount(), 2);
  EXPECT_EQ(log.Take(), (Lines{"banner-loaded", "impression:Banner:", "impression:Banner:"}));
}

TEST_F(SimulatedMediationServiceTest, ABannerDestroyedOrReplacedWhileLoadingReportsNothingForThatLoad) {
  StartAll();
  service.LoadBanner(MediationBannerSize::Banner(), MediationBannerPosition::Top);
  RunFor(0.5);
  service.DestroyBanner();
  // Goes well past the moment the destroyed load was due, so silence here means that it was
  // dropped and not just late.
  RunFor(2);
  EXPECT_TRUE(log.Take().empty());
  service.LoadBanner(MediationBannerSize::Banner(), MediationBannerPosition::Top);
  RunFor(0.5);
  service.LoadBanner(MediationBannerSize::Rectangle(), MediationBannerPosition::Bottom);
  // The first load was due at 1.0 and the time is now 1.1, but it was replaced at 0.5 and stays
  // silent. The second is due at 1.5, which the next step to 1.6 passes.
  RunFor(0.6);
  EXPECT_TRUE(log.Take().empty());
  RunFor(0.5);
  EXPECT_EQ(log.Take(), Lines{"banner-loaded"});
  EXPECT_EQ(service.Banner().size, MediationBannerSize::Rectangle());
}

TEST_F(SimulatedMediationServiceTest, BannerLoadsFailForAnInvalidCustomSizeAnUnstartedUnitOrNoFill) {
  service.LoadBanner(MediationBannerSize::Banner(), MediationBannerPosition::Top);
  RunFor(0.1);
  EXPECT_EQ(log.Take(), Lines{"banner-load-failed:NotInitialised"});
  StartAll();
  // A width of 0 is refused without waiting for the load delay. The next load has a valid size and
  // fails only because of the scripted failure.
  service.LoadBanner(MediationBannerSize::Custom(0, 50), MediationBannerPosition::Top);
  RunFor(0.1);
  service.FailNextLoads(MediationAdUnit::Banner, 1);
  service.LoadBanner(MediationBannerSize::Custom(300, 50), MediationBannerPosition::Top);
  RunFor(1.1);
  EXPECT_EQ(log.Take(), (Lines{"banner-load-failed:InvalidSize", "banner-load-failed:NoFill"}));
  EXPECT_FALSE(service.Banner().loaded);
  EXPECT_FALSE(service.Banner().loading);
}

TEST_F(SimulatedMediationServiceTest, ABannerClickOpensAScreenWhoseDismissalRemovesTheBanner) {
  StartAll();
  // Without a banner there is nothing to click, and below, without an opened screen there is
  // nothing to dismiss. Both calls then return false and raise no event.
  EXPECT_FALSE(service.ClickBanner());
  service.LoadBanner(MediationBannerSize::Banner(), MediationBannerPosition::Bottom);
  RunFor(1.1);
  service.DisplayBanner();
  EXPECT_FALSE(service.DismissBannerScreen());
  EXPECT_TRUE(service.ClickBanner());
  // With true, the click leads out of the application and raises "banner-left" instead of
  // "banner-presented". The screen from the first click is still open, so the dismissal after it
  // succeeds.
  EXPECT_TRUE(service.ClickBanner(true));
  EXPECT_TRUE(service.DismissBannerScreen());
  RunFor(0.1);
  EXPECT_FALSE(service.Banner().loaded);
  EXPECT_EQ(log.Take(), (Lines{"banner-loaded", "impression:Banner:", "banner-clicked", "banner-presented",
                               "banner-clicked", "banner-left", "banner-dismissed"}));
}

TEST_F(SimulatedMediationServiceTest, CappedPlacementsAreReportedUntilUncapped) {
  // Capping needs no Init and applies to this placement name only.
  service.SetPlacementCapped("Home", true);
  EXPECT_TRUE(service.IsBannerPlacementCapped("Home"));
  EXPECT_FALSE(service.IsBannerPlacementCapped("Battle"));
  service.SetPlacementCapped("Home", false);
  EXPECT_FALSE(service.IsBannerPlacementCapped("Home"));
}

TEST_F(SimulatedMediationServiceTest, InAutomaticModeRewardedVideosLoadAfterStartAndAfterEachShow) {
  ASSERT_TRUE(service.Init("key", {MediationAdUnit::RewardedVideo}));
  // The start takes 0.5 and the automatic load 1.0, so the ad is ready at 1.5 without any load
  // call.
  RunFor(1.6);
  EXPECT_TRUE(service.IsRewardedVideoAvailable());
  service.ShowRewardedVideo("p");
  // The ad ends at 3.0 and the next load begins by itself. It is still running at 3.1 and finished
  // one second later. Automatic loads count too, which gives 2.
  RunFor(3.1);
  EXPECT_TRUE(service.IsLoading(MediationAdUnit::RewardedVideo));
  RunFor(1);
  EXPECT_TRUE(service.IsRewardedVideoAvailable());
  EXPECT_EQ(service.LoadCount(MediationAdUnit::RewardedVideo), 2);
}

TEST_F(SimulatedMediationServiceTest, NothingIsRaisedOnceTheServiceIsGone) {
  int raised = 0;
  {
    // Lives in the inner scope only, so it is destroyed while its start and its load are still
    // pending. The counter is declared outside because the handler refers to it, and the wait
    // after the scope covers both delays.
    SimulatedMediationService gone;
    gone.Events().interstitialOnAdReady += [&](const MediationAdInfo&) { ++raised; };
    ASSERT_TRUE(gone.Init("key", {MediationAdUnit::Interstitial}));
    gone.LoadInterstitial();
  }
  RunFor(2);
  EXPECT_EQ(raised, 0);
}

TEST_F(SimulatedMediationServiceTest, RecordsTheCallersSettingsAndPauseState) {
  service.SetUserId("ads-1");
  service.ValidateIntegration();
  service.SetManualLoadRewardedVideo(true);
  service.SetPauseState(true);
  EXPECT_EQ(service.UserId(), "ads-1");
  EXPECT_TRUE(service.IntegrationValidated());
  EXPECT_TRUE(service.IsManualLoadRewardedVideo());
  EXPECT_TRUE(service.IsPaused());
  service.SetPauseState(false);
  EXPECT_FALSE(service.IsPaused());
  EXPECT_EQ(service.Calls().back(), "SetPauseState(false)");
}

TEST_F(SimulatedMediationServiceTest, TheCallLogKeepsTheLatestCallsInOrderAndStaysBounded) {
  // Enough calls to pass the upper bound of twice kKeptCalls more than once, so old entries must
  // have been dropped several times.
  const std::size_t made = 5 * SimulatedMediationService::kKeptCalls + 3;
  std::size_t most = 0;
  for (std::size_t i = 0; i < made; ++i) {
    service.SetUserId("u" + std::to_string(i));
    // The size is checked after each call, since the log grows and is cut back along the way and
    // its final size would not show the peak.
    most = std::max(most, service.Calls().size());
  }
  EXPECT_GE(most, SimulatedMediationService::kKeptCalls);
  EXPECT_LE(most, 2 * SimulatedMediationService::kKeptCalls);
  const auto& calls = service.Calls();
  ASSERT_GE(calls.size(), SimulatedMediationService::kKeptCalls);
  // Compares from the newest entry backwards, so the check does not depend on how many old ones
  // were dropped: the last is made - 1, the one before it made - 2.
  for (std::size_t back = 0; back < calls.size(); ++back)
    ASSERT_EQ(calls[calls.size() - 1 - back], "SetUserId(u" + std::to_string(made - 1 - back) + ")") << back;
}

}  // namespace
