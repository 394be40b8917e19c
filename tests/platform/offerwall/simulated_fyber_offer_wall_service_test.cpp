/*
 * Checks the simulated offer wall from its start through showing to closing, by comparing its
 * history of events. A show is answered only after the latency, so tests call RunFor before they
 * look at the result. An opened wall then closes after the stay, or waits for Close when no stay
 * is set. The parameterised test runs one show for every scripted outcome.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using History = std::vector<std::string>;
using Service = SimulatedFyberOfferWallService;

class SimulatedFyberOfferWallServiceTest : public support::EngineTest {
 protected:
  SimulatedFyberOfferWallServiceTest() {
    service.SetLatency(0.5);
    service.SetStaySeconds(2.0);
  }
  Service service;
};

TEST_F(SimulatedFyberOfferWallServiceTest, AShowBeforeTheStartFails) {
  std::string error;
  service.OnShowFailure += [&](const std::string&, const std::string& e) { error = e; };
  // The call itself reports nothing. The failure arrives through the event once the latency of 0.5
  // is over.
  service.Show({});
  RunFor(0.6);
  EXPECT_EQ(error, "not started");
  EXPECT_EQ(service.History(), History{"ShowFailure"});
}

TEST_F(SimulatedFyberOfferWallServiceTest, TheStartKeepsTheUserIdAndAShowOpensThenClosesAfterTheStay) {
  service.SetUserId("ads-1");
  service.Start("app-1");
  // Comes after Start, so it does not change the id that was captured there.
  service.SetUserId("later");
  EXPECT_EQ(service.UserIdAtStart(), "ads-1");
  service.Show({{{"pub0", "com.game"}}, ""});
  // The wall opens at 0.5 and closes at 2.5 after its stay of 2.0; the checks fall at 0.6, 2.3 and
  // 2.7.
  RunFor(0.6);
  EXPECT_TRUE(service.IsOpen());
  RunFor(1.7);
  EXPECT_TRUE(service.IsOpen());
  RunFor(0.4);
  EXPECT_FALSE(service.IsOpen());
  EXPECT_EQ(service.History(), (History{"Show", "Close"}));
  ASSERT_EQ(service.ShowCalls().size(), 1u);
  EXPECT_EQ(service.ShowCalls()[0].customParameters.at("pub0"), "com.game");
}

struct OutcomeCase {
  std::string name;
  Service::ShowOutcome outcome;
  History history;
};
// GoogleTest finds this overload by the type's namespace when it prints a parameter.
void PrintTo(const OutcomeCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class SimulatedFyberOutcomeTest : public SimulatedFyberOfferWallServiceTest,
                                  public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SimulatedFyberOutcomeTest, TheShowEndsAsScripted) {
  service.Start("app-1");
  service.SetShowOutcome(GetParam().outcome);
  service.Show({});
  // Covers latency and stay, 2.5 seconds together, so a wall that opened has also closed.
  RunFor(3.0);
  EXPECT_EQ(service.History(), GetParam().history);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SimulatedFyberOutcomeTest,
    ::testing::Values(OutcomeCase{"Shown", Service::ShowOutcome::Shown, {"Show", "Close"}},
                      OutcomeCase{"FailToShow", Service::ShowOutcome::FailToShow, {"ShowFailure"}},
                      OutcomeCase{"ClosedWithoutShow", Service::ShowOutcome::ClosedWithoutShow, {"Close"}}),
    support::CaseName);

TEST_F(SimulatedFyberOfferWallServiceTest, ASecondShowWhileTheWallIsOpenFailsAndCloseEndsIt) {
  service.Start("app-1");
  // Without a stay the wall cannot close by itself, so the refused second show leaves it open and
  // Close has something to end.
  service.SetStaySeconds(std::nullopt);
  service.Show({});
  RunFor(0.6);
  service.Show({});
  RunFor(0.6);
  EXPECT_EQ(service.History(), (History{"Show", "ShowFailure"}));
  EXPECT_TRUE(service.Close());
  EXPECT_FALSE(service.IsOpen());
}

}  // namespace
}  // namespace platform
