/*
 * Drives the Tapjoy wrapper through login, connection, content request, show and dismissal against
 * a simulated service. Init waits for a profile with Tapjoy settings and then connects; a show
 * requests content, reports the click once the request succeeds, shows the content when it is
 * ready and ends true on dismissal. The other ways out, such as no content, no connection, a newer
 * show or a destroyed wrapper, have to end the task with false so that no caller waits for ever.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/case_name.h"
#include "support/offerwall_fixture.h"

namespace zunbo {
namespace {

using platform::SimulatedTapjoyService;
using platform::TapjoyUserSegment;
using ZunboConstants::Http;

class TapjoyTest : public support::OfferwallTest {
 protected:
  TapjoyTest() {
    tapjoy().SetLatency(0.3);
    // The wrapper exists before any login, so a test can choose whether Init or the login comes
    // first.
    wrapper = ZunboSupportTapjoy::CreateFromTemplate();
  }
  /// Logs in with Tapjoy settings and runs until the wrapper is prepared and connected.
  void Prepare() {
    LogInWith(true, false);
    wrapper->Init();
    // Both conditions are needed: the wrapper can be prepared while the connection is still open
    // or has failed, and a show requires the connection.
    ASSERT_TRUE(driver().RunUntil([&] { return wrapper->IsPrepared && tapjoy().IsConnected(); }, 5));
  }
  /// Starts a show and runs until it ends; fails the test when it does not.
  bool Show(double maxSeconds = 20) {
    auto show = ZunboSupport::ShowTapJoyAsync();
    return Await(show, maxSeconds);
  }
  // Points to a component on a game object, so it must not be used once that object has been
  // destroyed.
  ZunboSupportTapjoy* wrapper = nullptr;
};

TEST_F(TapjoyTest, InitBeforeLoginPollsUntilTheLoginThenConnectsOnceWithTheUserIdFlagAndSegments) {
  wrapper->Init();
  RunFor(5);
  wrapper->Init();  // joins the running wait
  EXPECT_TRUE(tapjoy().ConnectCalls().empty());
  EXPECT_FALSE(wrapper->IsPrepared);

  LogInWith(true, false);
  // One look comes every 0.91 seconds, so a limit of 0.95 allows for just the next one after the
  // login.
  ASSERT_TRUE(driver().RunUntil([&] { return wrapper->IsPrepared; }, 0.95)) << "a look every 0.91 s";
  RunFor(2);
  // Init was called twice, and the extra two seconds would have let a second connection show up
  // here.
  ASSERT_EQ(tapjoy().ConnectCalls().size(), 1u);
  EXPECT_EQ(tapjoy().ConnectCalls()[0].sdkKey, kTapjoyKey);
  // The user id joins the ads id and the package name with an underscore, so the same player has a
  // different id in each game.
  const std::string userId = ZunboSupport::GetUser()->adsId + "_" + AppIdentity::PackageId();
  EXPECT_EQ(tapjoy().ConnectCalls()[0].flags, (platform::ITapjoyService::Flags{{"TJC_OPTION_USER_ID", userId}}));
  EXPECT_EQ(tapjoy().Segments(),
            (std::vector<TapjoyUserSegment>{TapjoyUserSegment::VIP, TapjoyUserSegment::Payer,
                                            TapjoyUserSegment::NonPayer, TapjoyUserSegment::Unknown}));
  EXPECT_TRUE(tapjoy().IsConnected());
}

TEST_F(TapjoyTest, AnAccountWithoutTapjoySettingsNeverPreparesAndEveryShowIsFalse) {
  LogInWith(false, false);
  wrapper->Init();
  RunFor(3);
  EXPECT_FALSE(wrapper->IsPrepared);
  EXPECT_TRUE(tapjoy().ConnectCalls().empty());
  EXPECT_FALSE(ZunboSupport::IsHasTapJoy());
  // The second round shows that a refused show leaves nothing behind that would block or change
  // the next one.
  for (int i = 0; i < 2; ++i) {
    engine::LogCapture log;
    EXPECT_FALSE(Show(1));
    EXPECT_TRUE(log.Contains("Tapjoy is not prepared, require login again"));
  }
  // Without settings the shows stop before the service is asked for content.
  EXPECT_EQ(tapjoy().RequestCount(), 0);
}

TEST_F(TapjoyTest, ASuccessfulRequestReportsTheClickBeforeTheContentIsShownAndTheDismissEndsTrue) {
  Prepare();
  // Set after Prepare, so that only the content is slow and not the connection.
  tapjoy().SetLatency(2.0);  // time for the click report to arrive before the content is ready
  engine::LogCapture log;
  auto show = ZunboSupport::ShowTapJoyAsync();
  ASSERT_TRUE(driver().RunUntil([&] { return server().Count(Http::tapjoyClick, "PUT") == 1; }, 5));
  EXPECT_EQ(tapjoy().ShowCount(), 0) << "the click goes first";
  EXPECT_TRUE(Await(show));

  EXPECT_EQ(tapjoy().ShowCount(), 1);
  const auto clicks = server().RequestsTo(Http::tapjoyClick);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].body, "");
  std::vector<std::string> flow;
  for (const auto& line : log.lines()) flow.push_back(line.text);
  const std::vector<std::string> expected{"Requesting offerwall...",         "TapJopyOnRequestSuccess",
                                          "Content available for offerwall", "Offerwall content is ready.",
                                          "TapJopyOnContentDismiss",         "Offerwall has been dismissed."};
  // Keeps just the log lines that equal an expected step, in the order they were logged. Unrelated
  // lines do not matter, but a missing, repeated or swapped step makes the comparison fail.
  std::vector<std::string> seen;
  for (const auto& text : flow)
    for (const auto& step : expected)
      if (text == step) seen.push_back(text);
  EXPECT_EQ(seen, expected);
}

struct FailedShow {
  std::string name;
  SimulatedTapjoyService::ConnectOutcome connect;
  SimulatedTapjoyService::RequestOutcome request;
  // The text the log has to contain, which tells the causes apart, since each of them ends in the
  // same false.
  std::string logged;
};
void PrintTo(const FailedShow& c, std::ostream* out) { support::PrintCaseName(c, out); }

class TapjoyFailedShowTest : public TapjoyTest, public ::testing::WithParamInterface<FailedShow> {};

TEST_P(TapjoyFailedShowTest, TheShowIsFalseAndNothingIsShown) {
  // Set before Init, because the connection is attempted from there and takes its outcome from
  // this setting.
  tapjoy().SetConnectOutcome(GetParam().connect);
  tapjoy().SetRequestOutcome(GetParam().request);
  LogInWith(true, false);
  wrapper->Init();
  // Prepare is not used here: it also waits for a connection, which the NotConnected case never
  // gets.
  ASSERT_TRUE(driver().RunUntil([&] { return wrapper->IsPrepared; }, 5));
  // Longer than the latency of 0.3, so the connection attempt is over before the show starts.
  RunFor(1);
  engine::LogCapture log;
  EXPECT_FALSE(Show());
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
  EXPECT_EQ(tapjoy().ShowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TapjoyFailedShowTest,
                         ::testing::Values(FailedShow{"NoContent", SimulatedTapjoyService::ConnectOutcome::Success,
                                                      SimulatedTapjoyService::RequestOutcome::NoContent,
                                                      "No content available for offerwall"},
                                           FailedShow{"RequestFailure", SimulatedTapjoyService::ConnectOutcome::Success,
                                                      SimulatedTapjoyService::RequestOutcome::Failure,
                                                      "simulated request failure"},
                                           FailedShow{"NotConnected", SimulatedTapjoyService::ConnectOutcome::Failure,
                                                      SimulatedTapjoyService::RequestOutcome::Content,
                                                      "Tapjoy SDK must be connected before you can request content."}),
                         support::CaseName);

TEST_F(TapjoyTest, ConnectionProblemsReachTheirCallbacksWithTheServiceMessage) {
  std::vector<std::string> heard;
  ZunboSupportTapjoy::TapJopyOnConnectWarning = [&](const std::string& m) { heard.push_back("warning: " + m); };
  ZunboSupportTapjoy::TapJopyOnConnectFailed = [&](const std::string& m) { heard.push_back("failed: " + m); };
  ZunboSupportTapjoy::TapJopyOnConnectSuccess = [&] { heard.push_back("connected"); };
  // The service first warns and then connects, so the first connection alone produces two entries
  // in the list.
  tapjoy().SetConnectOutcome(SimulatedTapjoyService::ConnectOutcome::WarningThenSuccess, "old key");
  Prepare();
  tapjoy().SetConnectOutcome(SimulatedTapjoyService::ConnectOutcome::Failure, "bad key");
  engine::LogCapture log;
  wrapper->Init();  // the connection came back: connects again, handlers not doubled
  RunFor(2);
  // Two connections give exactly three entries: warning and success from the first, failure from
  // the second. Handlers registered again by the second Init would have written the failure twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"warning: old key", "connected", "failed: bad key"}));
  EXPECT_TRUE(log.ContainsError("bad key"));
}

TEST_F(TapjoyTest, ANewShowEndsAWaitingOneAndShowsItsContentOnce) {
  Prepare();
  // The content now stays until Dismiss is called, so the test decides when a show ends.
  tapjoy().SetStaySeconds(std::nullopt);
  auto first = ZunboSupport::ShowTapJoyAsync();
  ASSERT_TRUE(driver().RunUntil([&] { return tapjoy().IsShowing(); }, 5));
  tapjoy().Dismiss();
  RunFor(0.1);
  ASSERT_TRUE(first.IsDone());

  // The first of the two overlapping shows is given a failing request and the second one content.
  // The late failure of the replaced show must not end the newer one.
  tapjoy().SetRequestOutcome(SimulatedTapjoyService::RequestOutcome::Failure);
  auto failed = ZunboSupport::ShowTapJoyAsync();
  tapjoy().SetRequestOutcome(SimulatedTapjoyService::RequestOutcome::Content);
  auto second = ZunboSupport::ShowTapJoyAsync();
  // Starting the second show ends the replaced one within the call, before any frame runs.
  ASSERT_TRUE(failed.IsDone()) << "the replaced show does not wait for ever";
  EXPECT_FALSE(failed.Result());
  ASSERT_TRUE(driver().RunUntil([&] { return tapjoy().IsShowing(); }, 5));
  tapjoy().Dismiss();
  EXPECT_TRUE(Await(second));
  // One show from the first round and one from the second; the replaced request never got as far
  // as showing anything.
  EXPECT_EQ(tapjoy().ShowCount(), 2);
  for (const auto& event : tapjoy().History()) EXPECT_NE(event, "ShowIgnored offerwall");
}

TEST_F(TapjoyTest, AShowEndsFalseWhenTheWrapperGoesAway) {
  Prepare();
  tapjoy().SetStaySeconds(std::nullopt);
  auto show = ZunboSupport::ShowTapJoyAsync();
  ASSERT_TRUE(driver().RunUntil([&] { return tapjoy().IsShowing(); }, 5));
  // The content is still on screen with no dismissal to come, so only the loss of the wrapper can
  // end the task.
  engine::GameObject::Destroy(wrapper->gameObject());
  Frames(1);
  ASSERT_TRUE(show.IsDone());
  EXPECT_FALSE(show.Result());
  // Instance() must stop handing out the destroyed wrapper, so that later calls find none.
  EXPECT_EQ(ZunboSupportTapjoy::Instance(), nullptr);
}

}  // namespace
}  // namespace zunbo
