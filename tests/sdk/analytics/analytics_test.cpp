/*
 * Checks that analytics events are kept until the service is ready and arrive with the right types
 * and order. ZunboAnalytics takes an event, and ZunboFireBaseInit either sends it or queues it,
 * with a static queue for events logged while no component exists. The component checks the
 * service in its first frame, retries after a failure and delivers what is queued once a check
 * succeeds. Tests install the service first, create the component next and then run frames,
 * because the check needs a frame to happen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "platform/analytics/simulated_analytics_service.h"
#include "sdk/analytics/zunbo_analytics.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "support/engine_fixture.h"

namespace zunbo {
namespace {

using platform::AnalyticsParameter;
using Event = platform::SimulatedAnalyticsService::Event;

class AnalyticsTest : public support::EngineTest {
 protected:
  // The pending events and the service are static and outlive a test. Discarding at both ends
  // keeps an event left by one test from showing up in another test's counts.
  AnalyticsTest() { ZunboFireBaseInit::DiscardPendingEvents(); }
  ~AnalyticsTest() override {
    ZunboFireBaseInit::DiscardPendingEvents();
    ZunboFireBaseInit::UseService(nullptr);
  }

  /// Installs a service whose first `failedChecks` start-up checks fail.
  platform::SimulatedAnalyticsService& Install(int failedChecks) {
    // The fixture shares ownership, so the returned reference stays valid until the test ends or
    // Install is called again.
    service_ = std::make_shared<platform::SimulatedAnalyticsService>(failedChecks);
    ZunboFireBaseInit::UseService(service_);
    return *service_;
  }
  // The argument types select the parameter type: 1 is a 32-bit integer, 5000000000 needs 64 bits,
  // then come a double, a text and no parameter at all. Keep the calls in step with
  // ExpectedOneOfEachForm, which lists the same events in the same order.
  void LogOneOfEachForm() {
    analytics_.LogEvent("Login", "Login Success", 1);
    analytics_.LogEvent("Big", "count", std::int64_t{5000000000});
    analytics_.LogEvent("Ratio", "value", 0.25);
    analytics_.LogEvent("Network", "Success", "Url: http://127.0.0.1/api/v1/user/info");
    analytics_.LogEvent("Opened");
  }
  static std::vector<Event> ExpectedOneOfEachForm() {
    return {{"Login", {AnalyticsParameter{"Login Success", std::int32_t{1}}}},
            {"Big", {AnalyticsParameter{"count", std::int64_t{5000000000}}}},
            {"Ratio", {AnalyticsParameter{"value", 0.25}}},
            {"Network", {AnalyticsParameter{"Success", std::string("Url: http://127.0.0.1/api/v1/user/info")}}},
            {"Opened", {}}};
  }
  static std::vector<std::string> Texts(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.ToString());
    return out;
  }

  std::shared_ptr<platform::SimulatedAnalyticsService> service_;
  ZunboAnalytics analytics_;
};

TEST_F(AnalyticsTest, EventsBeforeReadinessAreQueuedWithTheirTypesAndAllDeliveredInOrder) {
  auto& service = Install(2);
  auto* init = ZunboFireBaseInit::Create();
  // The component exists but no frame has run, so the events land in its own queue and not in the
  // static one.
  LogOneOfEachForm();
  ASSERT_EQ(init->notProcessedEventNames.size(), 5u);
  std::vector<EventParamType> types;
  for (const auto& e : init->notProcessedEventNames) types.push_back(e.ParamType);
  EXPECT_EQ(types, (std::vector<EventParamType>{EventParamType::Int, EventParamType::Long, EventParamType::Double,
                                                EventParamType::String, EventParamType::None}));

  engine::LogCapture log;
  Frames(1);  // Start: the first check fails
  EXPECT_TRUE(log.ContainsError("Firebase initialization failed: UnavailableMissing"));
  EXPECT_FALSE(init->IsFirebaseInitialized);
  RunFor(6.1);  // two retries, 3 s apart; the second succeeds
  ASSERT_TRUE(init->IsFirebaseInitialized);
  EXPECT_EQ(service.CheckCount(), 3);
  EXPECT_TRUE(log.Contains("Firebase Initialized Successfully"));
  EXPECT_EQ(Texts(service.Events()), Texts(ExpectedOneOfEachForm()));
  EXPECT_TRUE(init->notProcessedEventNames.empty());

  // No frame runs before the check, so once ready the component sends an event within the call
  // itself.
  analytics_.LogEvent("Later", "n", 2);
  ASSERT_EQ(service.Events().size(), 6u);
  EXPECT_EQ(service.Events().back().parameters, (std::vector<AnalyticsParameter>{{"n", std::int32_t{2}}}));
}

TEST_F(AnalyticsTest, RetriesComeEveryThreeRealSeconds) {
  auto& service = Install(5);
  ZunboFireBaseInit::Create();
  Frames(1);
  EXPECT_EQ(service.CheckCount(), 1);
  // The first check was in the first frame. 2.9 seconds falls just short of the interval, and 0.2
  // more makes 3.1, which lets exactly one retry through.
  RunFor(2.9);
  EXPECT_EQ(service.CheckCount(), 1);
  RunFor(0.2);
  EXPECT_EQ(service.CheckCount(), 2);
}

TEST_F(AnalyticsTest, AnAvailableServiceWithoutADefaultAppIsRetried) {
  auto& service = Install(0);
  // The check itself passes with zero failures, so the missing default app is all that holds
  // readiness back. It is treated like a failed check and waits for the same three-second retry.
  service.SetHasDefaultApp(false);
  auto* init = ZunboFireBaseInit::Create();
  Frames(1);
  EXPECT_FALSE(init->IsFirebaseInitialized);
  service.SetHasDefaultApp(true);
  RunFor(3.1);
  EXPECT_TRUE(init->IsFirebaseInitialized);
  EXPECT_EQ(service.CheckCount(), 2);
}

TEST_F(AnalyticsTest, EventsLoggedBeforeTheComponentExistsAreDeliveredToo) {
  auto& service = Install(0);
  // Two events with the same name and parameter name are both kept: the queue does not merge them,
  // and they come out in the order they were logged.
  analytics_.LogEvent("Network", "Error", "Url: http://127.0.0.1/x");
  analytics_.LogEvent("Network", "Error", "Error: Request timeout");
  EXPECT_EQ(ZunboFireBaseInit::PendingWithoutInstance(), 2u);
  ZunboFireBaseInit::Create();
  Frames(1);
  EXPECT_EQ(Texts(service.Events()), (std::vector<std::string>{R"(Network {Error="Url: http://127.0.0.1/x"})",
                                                               R"(Network {Error="Error: Request timeout"})"}));
  EXPECT_EQ(ZunboFireBaseInit::PendingWithoutInstance(), 0u);
}

TEST_F(AnalyticsTest, LogNotProcessEventTakesOnlyTheOldest) {
  auto& service = Install(0);
  auto* init = ZunboFireBaseInit::Create();
  init->AddNotProcessEvent({"First", "a", std::string("1"), EventParamType::String});
  init->AddNotProcessEvent({"Second", "b", std::int32_t{2}, EventParamType::Int});
  // Setting the ready state by hand avoids running a frame, whose start-up check would deliver the
  // whole queue and hide that one call sends one event.
  init->IsFirebaseInitialized = true;
  init->m_App = service_;
  init->LogNotProcessEvent();
  EXPECT_EQ(Texts(service.Events()), std::vector<std::string>{R"(First {a="1"})"});
  EXPECT_EQ(init->notProcessedEventNames.size(), 1u);
}

TEST_F(AnalyticsTest, AdRevenueIsSentInWholeUnitsStraightAway) {
  auto& service = Install(0);
  ZunboFireBaseInit::Create();
  Frames(1);
  engine::LogCapture log;
  // The amount comes in millionths of the currency unit: 2500000 / 1000000 = 2.5.
  analytics_.LogEventAdRevenue(2500000, "USD", "banner");
  ASSERT_EQ(service.Events().size(), 1u);
  const Event& e = service.Events()[0];
  EXPECT_EQ(e.name, "ad_revenue");
  EXPECT_EQ(e.parameters, (std::vector<AnalyticsParameter>{{"value", 2.5},
                                                           {"currency", std::string("USD")},
                                                           {"ad_platform", std::string("AdMob")},
                                                           {"ad_type", std::string("banner")}}));
  EXPECT_TRUE(log.Contains("Logged ad revenue:2500000 === 2.5 == USD of banner"));
}

TEST_F(AnalyticsTest, ASecondComponentRemovesItselfAndTheFirstStaysInCharge) {
  Install(0);
  auto* first = ZunboFireBaseInit::Create();
  auto* second = ZunboFireBaseInit::Create();
  // The frame lets the second component's removal take effect before the search for a remaining
  // one.
  Frames(1);
  EXPECT_EQ(ZunboFireBaseInit::Instance(), first);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<ZunboFireBaseInit>(), first);
  (void)second;
}

TEST_F(AnalyticsTest, DestroyingTheComponentStopsTheRetriesAndKeepsTheQueuedEvents) {
  auto& service = Install(100);
  auto* init = ZunboFireBaseInit::Create();
  analytics_.LogEvent("Queued");
  Frames(1);
  engine::GameObject::Destroy(init->gameObject());
  Frames(1);
  EXPECT_EQ(ZunboFireBaseInit::Instance(), nullptr);
  // The service would fail 100 checks, so a surviving retry would have checked again at about 3, 6
  // and 9 seconds. The count staying at 1 shows that the retries ended with the component.
  RunFor(10.0);
  EXPECT_EQ(service.CheckCount(), 1);
  // The event has moved from the destroyed component's queue to the static one, from which a later
  // component can deliver it.
  EXPECT_EQ(ZunboFireBaseInit::PendingWithoutInstance(), 1u);
}

}  // namespace
}  // namespace zunbo
