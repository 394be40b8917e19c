/*
 * Checks the adapter's life from creation and key selection through periodic reloads and
 * interstitial shows to its destruction. A login supplies the keys, Init starts the service with
 * them, and load and show events then come back through the adapter, which logs, relays and
 * reports them. Interstitials are requested right at the start, rewarded videos first by the
 * five-second reload check, so simulated time decides what is available. Some events and the live
 * instance are static, so they are reached through the class rather than an object.
 */
#include "sdk/ironsource/zunbo_support_ironsource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "support/ironsource_fixture.h"

namespace {

using platform::MediationAdUnit;
using zunbo::IronSourceKey;
using zunbo::ZunboSupportIronsource;
using Lines = std::vector<std::string>;

class ZunboSupportIronsourceTest : public support::IronsourceTest {};

// Counts lines equal to the whole text. A plain containment check could not tell one event from
// the same event handled twice.
int CountLines(const engine::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.text == text;
  return n;
}

// --- start-up ---

TEST_F(ZunboSupportIronsourceTest, IsCreatedAsThePersistentZunboIronsourceObjectAndInstalledAsTheAdAdapter) {
  engine::GameObject* object = engine::GameObject::Find("Zunbo Ironsource");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<ZunboSupportIronsource>(), &adapter());
  EXPECT_EQ(ZunboSupportIronsource::instance, &adapter());
  EXPECT_EQ(&zunbo::ZunboSupport::zunboAds(), &adapter());
  EXPECT_EQ(zunbo::ZunboLoginSupport::adMode, zunbo::AdMode::IronSource);
  EXPECT_EQ(ZunboSupportIronsource::Create(), &adapter()) << "a second start-up keeps the live adapter";
}

TEST_F(ZunboSupportIronsourceTest, ALoginThatDeliversKeysStartsTheService) {
  // The patch has to be in place before the login, because the adapter starts from the keys in
  // that answer.
  server().SetAnswerPatch("/api/v1/user/login", {{"data", {{"ironSource", {{"appId", "login-app-key"}}}}}});
  LogIn();
  EXPECT_TRUE(adapter().isInit);
  ASSERT_EQ(service().InitCalls().size(), 1u);
  EXPECT_EQ(service().InitCalls()[0].appKey, "login-app-key");
}

TEST_F(ZunboSupportIronsourceTest, StartsEveryUnitWithTheAppIdAndGivesTheAdsIdAsUserId) {
  engine::LogCapture log;
  // Set before the start because the user id is handed over ahead of Init, as the expected call
  // order shows.
  user().adsId = "ads-42";
  Start();
  ASSERT_EQ(service().InitCalls().size(), 1u);
  EXPECT_EQ(service().InitCalls()[0].appKey, "app-key");
  // Rewarded videos are switched to manual loading after Init, so the only load requested at this
  // point is the interstitial.
  EXPECT_EQ(service().Calls(),
            (Lines{"SetUserId(ads-42)", "Init([RewardedVideo, Interstitial, Banner])", "ValidateIntegration()",
                   "SetManualLoadRewardedVideo(true)", "LoadInterstitial()"}));
  EXPECT_FALSE(log.Contains("app-key")) << "keys never reach the log";
}

TEST_F(ZunboSupportIronsourceTest, WithoutAnAppIdStartsEachUnitWithItsOwnKey) {
  // The key fields are ordered banner, interstitial, reward, app id. An empty app id selects the
  // separate keys, and the units are then started in the reverse order: reward, interstitial,
  // banner.
  Start(IronSourceKey{"banner-key", "interstitial-key", "reward-key", ""});
  const auto& calls = service().InitCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].appKey, "reward-key");
  EXPECT_EQ(calls[0].units, std::vector<MediationAdUnit>{MediationAdUnit::RewardedVideo});
  EXPECT_EQ(calls[1].appKey, "interstitial-key");
  EXPECT_EQ(calls[1].units, std::vector<MediationAdUnit>{MediationAdUnit::Interstitial});
  EXPECT_EQ(calls[2].appKey, "banner-key");
  EXPECT_EQ(calls[2].units, std::vector<MediationAdUnit>{MediationAdUnit::Banner});
}

TEST_F(ZunboSupportIronsourceTest, AUnitWithoutItsKeyStaysOffWhileTheOthersRun) {
  engine::LogCapture log;
  Start(IronSourceKey{"", "interstitial-key", "reward-key", ""});
  // A missing key affects its own unit only; it is logged as an error and the remaining units
  // still start.
  EXPECT_FALSE(service().IsStarted(MediationAdUnit::Banner));
  EXPECT_TRUE(service().IsStarted(MediationAdUnit::Interstitial));
  EXPECT_TRUE(log.ContainsError("no ironSource key for Banner"));
}

TEST_F(ZunboSupportIronsourceTest, WithoutUsableKeysTheStartUpFailsWithALoggedErrorAndEveryShowFails) {
  const std::vector<std::pair<const char*, std::function<void(zunbo::ZunboUser&)>>> cases = {
      {"no ironSource record", [](zunbo::ZunboUser& u) { u.ironSource.reset(); }},
      {"every key empty", [](zunbo::ZunboUser& u) { u.ironSource = IronSourceKey{}; }},
      {"no profile", [](zunbo::ZunboUser&) { zunbo::ZunboLoginSupport::ResetForTests(); }},
  };
  for (const auto& [name, prepare] : cases) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    prepare(user());
    AwaitVoid(adapter().Init());
    EXPECT_FALSE(adapter().isInit);
    EXPECT_TRUE(log.ContainsError("ZunboSupportIronsource"));
    // Longer than the five-second reload interval, so a check that wrongly ran without a started
    // service would show up as a load.
    RunFor(5.5);
    EXPECT_EQ(service().LoadCount(MediationAdUnit::Interstitial), 0) << "no reload checks while unstarted";
    EXPECT_FALSE(Await(adapter().ShowInterstitialAdAsync("Result", "")));
    EXPECT_FALSE(Await(adapter().ShowVideoRewardAsync(zunbo::RewardAdsPosition::Normal, "", "Home")).isSuccess);
    // The last row removes the profile, so a login brings one back; the other rows change only the
    // keys and leave the profile in place.
    if (!zunbo::ZunboSupport::GetUser()) LogIn();
  }
}

TEST_F(ZunboSupportIronsourceTest, AStartedAdapterIgnoresInitAndARepeatedStartUpRegistersItsHandlersOnce) {
  Start();
  AwaitVoid(adapter().Init());
  EXPECT_EQ(service().InitCalls().size(), 1u);

  // Clearing the flag gets past the guard that made the previous Init a no-op. If handlers were
  // added again, one shown interstitial would log its opening twice and the count below would be
  // 2.
  adapter().isInit = false;  // a start-up that runs a second time
  AwaitVoid(adapter().Init());
  RunFor(1);
  engine::LogCapture log;
  EXPECT_TRUE(Await(adapter().ShowInterstitialAdAsync("Result", "")));
  EXPECT_EQ(Reports(kShowPath, 1), 1);
  EXPECT_EQ(CountLines(log, "InterstitialOnAdOpenedEvent"), 1);
}

TEST_F(ZunboSupportIronsourceTest, TheServicesInitialisationCompletedIsRelayedWhileEnabled) {
  const int& completed = Counted(ZunboSupportIronsource::onInitializationCompleted);
  Start();
  RunFor(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(ZunboSupportIronsourceTest, ADisabledAdapterDoesNotRelayTheInitialisationCompleted) {
  const int& completed = Counted(ZunboSupportIronsource::onInitializationCompleted);
  // Disabled before the start, so that the completion event arrives while the adapter is not
  // relaying.
  adapter().SetEnabled(false);
  Start();
  RunFor(0.5);
  EXPECT_EQ(completed, 0);
}

TEST_F(ZunboSupportIronsourceTest, PassesThePauseStateToTheService) {
  engine::Application::RaisePause(true);
  EXPECT_TRUE(service().IsPaused());
  engine::Application::RaisePause(false);
  EXPECT_FALSE(service().IsPaused());
}

// --- reload checks ---

TEST_F(ZunboSupportIronsourceTest, EveryFiveSecondsOfUnscaledTimeRequestsWhatIsNotLoaded) {
  // Without fill no interstitial ever becomes ready, so each reload check has a reason to request
  // one.
  service().SetFill(MediationAdUnit::Interstitial, false);
  Start();
  engine::Time::SetTimeScale(0);  // a paused game still keeps its ads loaded
  // At 4.8 seconds only the start's own interstitial request has been made. At 5.1 the first check
  // adds one request per unit, giving 2 and 1. At 10.1 the second check adds only an interstitial,
  // giving 3 and 1, because the video has loaded by then.
  RunFor(4.8);
  EXPECT_EQ(service().LoadCount(MediationAdUnit::Interstitial), 1);
  EXPECT_EQ(service().LoadCount(MediationAdUnit::RewardedVideo), 0);
  RunFor(0.3);
  EXPECT_EQ(service().LoadCount(MediationAdUnit::Interstitial), 2);
  EXPECT_EQ(service().LoadCount(MediationAdUnit::RewardedVideo), 1);
  RunFor(5);
  EXPECT_EQ(service().LoadCount(MediationAdUnit::Interstitial), 3);
  EXPECT_EQ(service().LoadCount(MediationAdUnit::RewardedVideo), 1) << "an available video is not requested again";
  // The time scale is global, so it is put back to normal speed.
  engine::Time::SetTimeScale(1);
}

// --- interstitials ---

TEST_F(ZunboSupportIronsourceTest, WithoutAReadyInterstitialTheFlowFailsAtOnce) {
  Start();
  engine::LogCapture log;
  auto shown = adapter().ShowInterstitialAdAsync("Result", "retryCD");
  // The start has requested an interstitial but no time has passed for it to load. The flow must
  // therefore be finished on return, without waiting for a frame.
  ASSERT_TRUE(shown.IsDone());
  EXPECT_FALSE(shown.Result());
  EXPECT_TRUE(log.Contains(ZunboSupportIronsource::kNoInterstitial));
  EXPECT_EQ(service().Calls().back(), "LoadInterstitial()") << "no show was asked of the service";
}

TEST_F(ZunboSupportIronsourceTest, AShownInterstitialCompletesTheFlowAndReportsItsImpressionClickAndClose) {
  StartLoaded();
  engine::LogCapture log;
  const int& opened = Counted(ZunboSupportIronsource::interstitialOnAdOpenedEvent);
  const int& clicked = Counted(ZunboSupportIronsource::interstitialOnAdClickedEvent);
  const int& closed = Counted(ZunboSupportIronsource::interstitialOnAdClosedEvent);

  auto shown = adapter().ShowInterstitialAdAsync("Result", "");
  EXPECT_TRUE(Await(shown));
  // The flow completes when the interstitial is shown, not when it closes, so the ad is still on
  // screen and can be clicked. The following 3.5 seconds let it close and send its completion
  // report.
  EXPECT_TRUE(service().ClickAd());
  RunFor(3.5);
  EXPECT_EQ(Reports(kCompletePath, 1), 1);
  // One id ties the three reports together: show, click and completion must all carry it.
  const std::string id = adapter().uUidIntersitial;
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(ReportIds(kShowPath, "InterstitialAd"), Lines{id});
  EXPECT_EQ(ReportIds(kClickPath, "InterstitialAd"), Lines{id});
  EXPECT_EQ(ReportIds(kCompletePath, "InterstitialAd"), Lines{id});
  for (const char* text : {"InterstitialOnAdOpenedEvent", "InterstitialOnAdShowSucceededEvent",
                           "InterstitialOnAdClickedEvent", "InterstitialOnAdClosedEvent"})
    EXPECT_EQ(CountLines(log, text), 1) << text;
  EXPECT_EQ((std::vector<int>{opened, clicked, closed}), (std::vector<int>{1, 1, 1}));
}

TEST_F(ZunboSupportIronsourceTest, AnInterstitialTheServiceFailsToShowEndsTheFlowWithFalse) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"network failure", [this] { service().FailNextShows(MediationAdUnit::Interstitial, 1); }},
      {"capped placement", [this] { service().SetPlacementCapped("Result", true); }},
  };
  Start();
  for (const auto& [name, script] : cases) {
    SCOPED_TRACE(name);
    // The first row waits for the load made at the start. The second may need a reload check for a
    // new interstitial, which six seconds allow for.
    ASSERT_TRUE(driver().RunUntil([&] { return service().IsInterstitialReady(); }, 6));
    script();
    engine::LogCapture log;
    EXPECT_FALSE(Await(adapter().ShowInterstitialAdAsync("Result", "")));
    // A network failure and a capped placement reach the adapter through the same event, and
    // neither counts as an impression.
    EXPECT_TRUE(log.Contains("InterstitialOnAdShowFailedEvent"));
    EXPECT_EQ(Reports(kShowPath, 0), 0);
  }
}

TEST_F(ZunboSupportIronsourceTest, InterstitialLoadEventsAreLoggedAndRelayed) {
  const int& ready = Counted(ZunboSupportIronsource::interstitialOnAdReadyEvent);
  const int& failed = Counted(ZunboSupportIronsource::interstitialOnAdLoadFailed);
  engine::LogCapture log;
  service().FailNextLoads(MediationAdUnit::Interstitial, 1);
  Start();
  // The load made at the start fails, the check at 5 seconds requests another, and the remaining
  // 0.7 seconds let it complete: one failure, then one ready event.
  RunFor(5.7);
  EXPECT_TRUE(log.Contains("InterstitialOnAdLoadFailed"));
  EXPECT_TRUE(log.Contains("InterstitialOnAdReadyEvent"));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(ready, 1);
}

TEST_F(ZunboSupportIronsourceTest, TheAdapterAnswersTheServicesRewardedAvailability) {
  Start();
  EXPECT_FALSE(adapter().IsRewardedVideoAvailable());
  // A video is first requested at 5 seconds, so availability turns true only after that load has
  // finished.
  RunFor(5.7);
  EXPECT_TRUE(adapter().IsRewardedVideoAvailable());
}

TEST_F(ZunboSupportIronsourceTest, ADestroyedAdapterHearsNothingMoreFromTheService) {
  StartLoaded();
  engine::GameObject::Destroy(adapter().gameObject());
  // Destruction is given a frame to take effect. From here on the adapter must not be used, so the
  // interstitial loaded earlier is shown through the service directly.
  Frames(1);
  EXPECT_EQ(ZunboSupportIronsource::instance, nullptr);
  engine::LogCapture log;
  service().ShowInterstitial("Result");
  RunFor(4);
  EXPECT_FALSE(log.Contains("InterstitialOnAdOpenedEvent"));
}

}  // namespace
