#pragma once
// The mediation adapter on a fresh SDK: a loopback server with a logged-in profile, a simulated
// mediation service with short delays injected before the adapter's "Zunbo Ironsource" object
// is created, and helpers to start it and to wait for the tracking reports.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mediation/simulated_mediation_service.h"
#include "sdk/ads/zunbo_ads_startup.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/zunbo_sdk_fixture.h"

namespace support {

/// A simulated mediation service with short delays, installed for the adapters made from now on:
/// it starts in 0.1 s, loads in 0.5 s and plays a full-screen ad for 3 s.
inline std::shared_ptr<platform::SimulatedMediationService> UseQuickMediationService() {
  using platform::MediationAdUnit;
  auto service = std::make_shared<platform::SimulatedMediationService>();
  service->SetInitDelay(0.1);
  for (auto unit : {MediationAdUnit::Interstitial, MediationAdUnit::RewardedVideo, MediationAdUnit::Banner})
    service->SetLoadDelay(unit, 0.5);
  service->SetAdDuration(3);
  zunbo::ZunboSupportIronsource::UseService(service);
  return service;
}

class IronsourceTest : public ZunboSdkTest {
 protected:
  static constexpr const char* kShowPath = "/api/v1/user/ads/cl-tr-show-ads";
  static constexpr const char* kCompletePath = "/api/v1/user/ads/cl-tr-complete-ads";
  static constexpr const char* kClickPath = "/api/v1/user/ads/cl-tr";

  IronsourceTest() : service_(UseQuickMediationService()) {}
  ~IronsourceTest() override {
    zunbo::ZunboAdsStartup::SetAdapterFactory({});
    zunbo::ZunboSupportIronsource::UseService(nullptr);
  }

  void SetUp() override {
    ZunboSdkTest::SetUp();
    if (HasFatalFailure()) return;
    LogIn();
    adapter_ = zunbo::ZunboSupportIronsource::Create();
    ASSERT_NE(adapter_, nullptr);
  }
  void TearDown() override {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();  // while the adapter and its relays live
    ZunboSdkTest::TearDown();
  }

  /// Counts the calls of a relay until the test ends.
  const int& Counted(engine::DelegateList<void()>& relay) {
    int* count = counts_.emplace_back(std::make_unique<int>(0)).get();
    const engine::Delegate<void()> handler(count, "count", [count] { ++*count; });
    relay += handler;
    unsubscribe_.push_back([&relay, handler] { relay -= handler; });
    return *count;
  }

  /// Keys with one app key for every ad unit.
  static zunbo::IronSourceKey AppKey() { return zunbo::IronSourceKey{"", "", "", "app-key"}; }
  /// Gives the profile the keys and starts the adapter, which must succeed.
  void Start(const zunbo::IronSourceKey& keys = AppKey()) {
    user().ironSource = keys;
    AwaitVoid(adapter().Init());
    ASSERT_TRUE(adapter().isInit);
  }
  /// Starts the adapter and runs until the first interstitial and rewarded video are loaded
  /// (the rewarded one at the first reload check).
  void StartLoaded() {
    Start();
    RunFor(5.6);
    ASSERT_TRUE(service().IsInterstitialReady());
    ASSERT_TRUE(service().IsRewardedVideoAvailable());
  }
  /// Runs until `path` got at least `count` requests (at most 5 s), then a little longer so
  /// that one more would have arrived too; returns the number received.
  int Reports(const std::string& path, int count) {
    driver().RunUntil([&] { return server().Count(path) >= count; }, 5);
    RunFor(0.2);
    return server().Count(path);
  }
  /// The "uuid" of every tracking report sent to `path` for `adsType`, in order.
  std::vector<std::string> ReportIds(const std::string& path, const std::string& adsType) {
    std::vector<std::string> ids;
    for (const auto& r : server().RequestsTo(path)) {
      const auto body = engine::Json::parse(r.body, nullptr, false);
      if (body.is_object() && body.value("adsType", "") == adsType) ids.push_back(body.value("uuid", ""));
    }
    return ids;
  }

  zunbo::ZunboUser& user() { return *zunbo::ZunboSupport::GetUser(); }
  platform::SimulatedMediationService& service() { return *service_; }
  zunbo::ZunboSupportIronsource& adapter() { return *adapter_; }

 private:
  std::shared_ptr<platform::SimulatedMediationService> service_;
  zunbo::ZunboSupportIronsource* adapter_ = nullptr;
  std::vector<std::unique_ptr<int>> counts_;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace support
