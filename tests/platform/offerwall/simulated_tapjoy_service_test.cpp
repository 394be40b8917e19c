/*
 * Checks the simulated Tapjoy service: connecting, requesting content for a placement, showing it
 * and closing it. Connecting and requesting are answered after the latency, so tests step time
 * with RunFor to just before or after an answer and compare the history. Content can be requested
 * only on a live connection and shown only once it is available. The parameterised test covers the
 * scripted ways in which a connection can end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/offerwall/simulated_tapjoy_service.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using History = std::vector<std::string>;
using Service = SimulatedTapjoyService;

class SimulatedTapjoyServiceTest : public support::EngineTest {
 protected:
  SimulatedTapjoyServiceTest() { service.SetLatency(1.0); }
  // Leaves the service connected, with 0.1 second to spare after the latency, and "ConnectSuccess"
  // as the first history entry.
  void Connect() {
    service.Connect("key", {});
    RunFor(1.1);
  }
  Service service;
};

struct ConnectCase {
  std::string name;
  Service::ConnectOutcome outcome;
  History history;
  bool connected;
};
void PrintTo(const ConnectCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class SimulatedTapjoyConnectTest : public SimulatedTapjoyServiceTest,
                                   public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(SimulatedTapjoyConnectTest, TheConnectionEndsAsScriptedAfterTheLatency) {
  std::vector<std::string> messages;
  // Success has no message handler here, so the count of messages is 0 for it and 1 for the other
  // two outcomes. A warning does not prevent the connection: it is followed by a success.
  service.OnConnectWarning += [&](int, const std::string& m) { messages.push_back("warning " + m); };
  service.OnConnectFailure += [&](int, const std::string& m) { messages.push_back("failure " + m); };
  service.SetConnectOutcome(GetParam().outcome, "why");
  service.Connect("key-9", {{"TJC_OPTION_USER_ID", "u_1"}});
  RunFor(0.9);
  EXPECT_TRUE(service.History().empty()) << "nothing before the latency";
  // Moves from 0.9 to 1.1, across the latency of 1.0.
  RunFor(0.2);
  EXPECT_EQ(service.History(), GetParam().history);
  EXPECT_EQ(service.IsConnected(), GetParam().connected);
  EXPECT_EQ(messages.size(), GetParam().outcome == Service::ConnectOutcome::Success ? 0u : 1u);
  ASSERT_EQ(service.ConnectCalls().size(), 1u);
  EXPECT_EQ(service.ConnectCalls()[0].sdkKey, "key-9");
  EXPECT_EQ(service.ConnectCalls()[0].flags.at("TJC_OPTION_USER_ID"), "u_1");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SimulatedTapjoyConnectTest,
    ::testing::Values(
        ConnectCase{"Success", Service::ConnectOutcome::Success, {"ConnectSuccess"}, true},
        ConnectCase{"Warning", Service::ConnectOutcome::WarningThenSuccess, {"ConnectWarning", "ConnectSuccess"}, true},
        ConnectCase{"Failure", Service::ConnectOutcome::Failure, {"ConnectFailure"}, false}),
    support::CaseName);

TEST_F(SimulatedTapjoyServiceTest, ContentIsReadyAfterTheRequestThenShownUntilTheUserStaysNoLonger) {
  Connect();
  service.SetStaySeconds(3.0);
  const TapjoyPlacement placement = service.CreatePlacement("offerwall");
  service.RequestContent(placement);
  // The request is answered after one latency and "ContentReady" follows after a second one. The
  // content already counts as available at the first answer.
  RunFor(1.1);
  EXPECT_TRUE(service.IsContentAvailable(placement));
  EXPECT_EQ(service.History().back(), "RequestSuccess offerwall");
  RunFor(1.0);
  EXPECT_EQ(service.History().back(), "ContentReady offerwall");

  service.ShowContent(placement);
  // Showing starts inside the call and needs no step of time. The stay of 3.0 is then checked at
  // 2.9 and 3.1.
  EXPECT_TRUE(service.IsShowing());
  RunFor(2.9);
  EXPECT_TRUE(service.IsShowing());
  RunFor(0.2);
  EXPECT_FALSE(service.IsShowing());
  EXPECT_EQ(service.History(), (History{"ConnectSuccess", "RequestSuccess offerwall", "ContentReady offerwall",
                                        "ContentShow offerwall", "ContentDismiss offerwall"}));
  EXPECT_EQ(service.ShowCount(), 1);
}

TEST_F(SimulatedTapjoyServiceTest, ARequestWhileNotConnectedFailsAndContentNotReadyIsNeverShown) {
  std::string error;
  service.OnRequestFailure += [&](const TapjoyPlacement&, const std::string& e) { error = e; };
  const TapjoyPlacement placement = service.CreatePlacement("offerwall");
  service.RequestContent(placement);
  // The request has not been answered yet, so there is no content to show. The call is noted at
  // once as ignored, which puts it in the history before the request's failure, although the
  // request was made first.
  service.ShowContent(placement);
  RunFor(1.1);
  EXPECT_EQ(error, "not connected");
  EXPECT_EQ(service.History(), (History{"ShowIgnored offerwall", "RequestFailure offerwall"}));
  EXPECT_EQ(service.ShowCount(), 0);
}

TEST_F(SimulatedTapjoyServiceTest, WithoutAStayTheWallWaitsForDismiss) {
  Connect();
  service.SetStaySeconds(std::nullopt);
  const TapjoyPlacement placement = service.CreatePlacement("offerwall");
  service.RequestContent(placement);
  // Two latencies of 1.0, for the request and for the content becoming ready.
  RunFor(2.1);
  service.ShowContent(placement);
  // Far longer than the stays used elsewhere; without a stay, time alone does not close the wall.
  RunFor(30);
  EXPECT_TRUE(service.IsShowing());
  EXPECT_TRUE(service.Dismiss());
  EXPECT_FALSE(service.Dismiss()) << "nothing is left to close";
}

TEST_F(SimulatedTapjoyServiceTest, AnswersDueAfterTheServiceIsGoneAreDropped) {
  // On the heap, so that it can be destroyed while its connection is pending. The counter outlives
  // it because the handler refers to it.
  auto gone = std::make_unique<Service>();
  int calls = 0;
  gone->OnConnectSuccess += [&] { ++calls; };
  gone->Connect("key", {});
  gone.reset();
  RunFor(1.0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace platform
