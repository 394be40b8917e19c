#pragma once
// A fresh SDK against a fresh loopback server for every test: an empty data folder, default
// configuration, no login, the HTTP component pointed at the server, analytics recorded by a
// simulated service, and the network pumped between frames of the manual clock.
// A TEST_F runs against the in-test server (server(), with all its knobs). A TEST_P of a suite
// instantiated with SDK_SUITE_ON_BOTH_SERVERS runs once against the in-test server and once
// against an in-process dev server on SQLite in memory; it reaches its server through backend().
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
#include "support/sdk_server_view.h"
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
    if (dev_) dev_->Stop();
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
    if (Backend() == ServerBackend::DevServer) {
      dev_ = std::make_unique<DevServerHarness>();
      ConfigureDevServer(*dev_);
      ASSERT_TRUE(dev_->Start());
      http().domain = dev_->BaseUrl();
    }
  }

  /// The server this test runs against.
  [[nodiscard]] virtual ServerBackend Backend() const { return ServerBackend::InTestServer; }
  /// Changes the dev server's settings before it starts (on the DevServer backend).
  virtual void ConfigureDevServer(DevServerHarness&) {}

  /// The HTTP component (created on first use).
  zunbo::ZunboHttpSupport& http() { return zunbo::ZunboHttpSupport::EnsureInstance(); }
  zunbo::ZunboConfig& config() { return zunbo::ZunboConfig::Instance(); }
  ZunboTestServer& server() { return server_; }
  /// The server of this run: the dev server in a DevServer case, else the in-test server.
  SdkServerView backend() { return dev_ ? SdkServerView(*dev_) : SdkServerView(server_); }
  /// True in a DevServer case.
  [[nodiscard]] bool OnDevServer() const { return dev_ != nullptr; }
  /// The dev server of a DevServer case (only then).
  DevServerHarness& dev_server() { return *dev_; }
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
  std::unique_ptr<DevServerHarness> dev_;
  std::shared_ptr<platform::SimulatedAnalyticsService> analytics_;
};

/// A suite whose TEST_Ps run on both servers (SDK_SUITE_ON_BOTH_SERVERS); its TEST_Fs, which
/// script the in-test server's knobs, run on that server alone.
class ZunboSdkBothServersTest : public ZunboSdkTest, public testing::WithParamInterface<ServerBackend> {
 protected:
  [[nodiscard]] ServerBackend Backend() const override {
    // A TEST_F has no parameter.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return test && test->value_param() ? GetParam() : ServerBackend::InTestServer;
  }
};

}  // namespace support

/// Runs the TEST_Ps of `Suite` against the in-test server and against the dev server.
#define SDK_SUITE_ON_BOTH_SERVERS(Suite)                                                                             \
  INSTANTIATE_TEST_SUITE_P(Servers, Suite,                                                                           \
                           testing::Values(support::ServerBackend::InTestServer, support::ServerBackend::DevServer), \
                           support::ServerBackendName)
