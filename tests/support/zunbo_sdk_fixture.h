#pragma once
// A fresh SDK against a fresh loopback server for every test: an empty data folder, default
// configuration, no login, the HTTP component pointed at the server, analytics recorded by a
// simulated service, and the network pumped between frames of the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "platform/analytics/simulated_analytics_service.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/zunbo_http_support.h"
#include "support/engine_fixture.h"
#include "support/network_pump.h"
#include "support/temp_data_dir.h"
#include "support/zunbo_test_server.h"

namespace support {

class ZunboSdkTest : public support::EngineTest {
 protected:
  ZunboSdkTest() {
    zunbo::ZunboConfig::Reset();
    zunbo::ZunboConfig::Instance() = zunbo::ZunboConfig{};
    zunbo::DataSave::ResetForTests();
    zunbo::ZunboLoginSupport::ResetForTests();
    zunbo::JwtUtility::SetNowSource({});
    zunbo::AppIdentity::SetPackageId("com.zunbo.test");
    zunbo::ZunboFireBaseInit::DiscardPendingEvents();
    analytics_ = std::make_shared<platform::SimulatedAnalyticsService>();
    zunbo::ZunboFireBaseInit::UseService(analytics_);
  }
  ~ZunboSdkTest() override {
    server_.Stop();
    zunbo::ZunboLoginSupport::ResetForTests();
    zunbo::ZunboFireBaseInit::DiscardPendingEvents();
    zunbo::ZunboFireBaseInit::UseService(nullptr);
    zunbo::JwtUtility::SetNowSource({});
    zunbo::AppIdentity::SetPackageId("");
    zunbo::DataSave::ResetForTests();
    zunbo::ZunboConfig::Reset();
  }

  void SetUp() override {
    if (getenv("ZUNBO_TEST_LOG")) engine::Log::SetEchoToStderr(true);
    ASSERT_TRUE(server_.Start());
    http().domain = server_.BaseUrl();
  }

  /// The HTTP component (created on first use).
  zunbo::ZunboHttpSupport& http() { return zunbo::ZunboHttpSupport::EnsureInstance(); }
  zunbo::ZunboConfig& config() { return zunbo::ZunboConfig::Instance(); }
  ZunboTestServer& server() { return server_; }
  /// Events reach the simulated service once the analytics component has started.
  platform::SimulatedAnalyticsService& analytics() { return *analytics_; }
  /// Starts the analytics component and runs the frames it needs to deliver queued events.
  void StartAnalytics() {
    zunbo::ZunboFireBaseInit::Create();
    Frames(3);
  }

  /// Runs frames until the task is done (at most `max_seconds` of manual time) and returns its value.
  template <class T>
  T Await(engine::Task<T>& task, double max_seconds = 60) {
    driver().RunUntil([&] { return task.IsDone(); }, max_seconds);
    EXPECT_TRUE(task.IsDone()) << "task did not finish";
    if (!task.IsDone()) return T{};
    return task.Result();
  }
  template <class T>
  T Await(engine::Task<T>&& task, double max_seconds = 60) {
    return Await(task, max_seconds);
  }
  void AwaitVoid(engine::Task<>&& task, double max_seconds = 60) {
    driver().RunUntil([&] { return task.IsDone(); }, max_seconds);
    ASSERT_TRUE(task.IsDone());
    task.Result();
  }

  /// Logs in against the loopback server and checks that it worked.
  void LogIn() {
    const auto result = Await(zunbo::ZunboLoginSupport::LoginUser());
    ASSERT_TRUE(result.isSuccess) << result.ToString();
  }

 private:
  TempDataDir data_dir_;
  NetworkPump pump_;
  ZunboTestServer server_;
  std::shared_ptr<platform::SimulatedAnalyticsService> analytics_;
};

}  // namespace support
