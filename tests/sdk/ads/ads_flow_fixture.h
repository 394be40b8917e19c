#pragma once
// A logged-in SDK against the loopback server with a scripted ad adapter installed in the facade.
#include <string>

#include "engine/core/game_object.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/scripted_ads_adapter.h"
#include "support/zunbo_sdk_fixture.h"

namespace support {

class AdsFlowTest : public ZunboSdkTest {
 protected:
  using Http = zunbo::ZunboConstants::Http;

  void SetUp() override {
    ZunboSdkTest::SetUp();
    LogIn();
    ads_ = engine::GameObject::Create("Ads")->AddComponent<ScriptedAdsAdapter>();
    zunbo::ZunboSupport::SetZunboAds(ads_);
  }
  void TearDown() override { zunbo::ZunboSupport::SetZunboAds(nullptr); }

  ScriptedAdsAdapter& ads() { return *ads_; }
  /// The cooldown key of a type for the test package.
  static std::string Key(const std::string& type) { return type + "_" + zunbo::AppIdentity::PackageId(); }
  /// The body of the only request to `path`.
  engine::Json OnlyBody(const std::string& path) {
    const auto requests = server().RequestsTo(path);
    EXPECT_EQ(requests.size(), 1u) << path;
    return requests.empty() ? engine::Json() : engine::Json::parse(requests.front().body, nullptr, false);
  }

 private:
  ScriptedAdsAdapter* ads_ = nullptr;
};

}  // namespace support
