#pragma once
// The SDK against the loopback server with both offerwall services simulated (and scripted per
// test), the offerwall callbacks cleared, and a login whose profile carries the offerwall
// settings a test asks for.
#include <memory>

#include "engine/app/application.h"
#include "engine/app/native_dialog.h"
#include "engine/base/json.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"
#include "support/zunbo_sdk_fixture.h"

namespace support {

class OfferwallTest : public ZunboSdkTest {
 protected:
  static constexpr const char* kTapjoyKey = "tj-key-1";
  static constexpr const char* kOfferPage = "https://offers.example/tapjoy?u=1";
  static constexpr const char* kFyberAppId = "fyber-app-7";

  OfferwallTest() {
    engine::Application::ResetForTests();
    engine::NativeDialog::Reset();
    zunbo::ZunboSupportTapjoy::ResetCallbacks();
    zunbo::ZunboSupportTapjoy::UseService(tapjoy_);
    zunbo::ZunboFyberInit::UseService(fyber_);
  }
  ~OfferwallTest() override {
    engine::MainLoop::Reset();  // the wrappers go before the services they listen to
    zunbo::ZunboSupportTapjoy::ResetCallbacks();
    zunbo::ZunboSupportTapjoy::UseService(nullptr);
    zunbo::ZunboFyberInit::UseService(nullptr);
    engine::NativeDialog::Reset();
    engine::Application::ResetForTests();
  }

  /// Logs in; the profile carries Tapjoy and Fyber settings as asked.
  void LogInWith(bool withTapjoy, bool withFyber) {
    engine::Json data = engine::Json::object();
    if (withTapjoy) data["tapJoy"] = {{"key", kTapjoyKey}, {"tOffer", kOfferPage}};
    if (withFyber) data["fyber"] = {{"appId", kFyberAppId}};
    if (!data.empty()) server().SetAnswerPatch(zunbo::ZunboConstants::Http::Login, engine::Json{{"data", data}});
    LogIn();
  }

  platform::SimulatedTapjoyService& tapjoy() { return *tapjoy_; }
  platform::SimulatedFyberOfferWallService& fyber() { return *fyber_; }

 private:
  std::shared_ptr<platform::SimulatedTapjoyService> tapjoy_ = std::make_shared<platform::SimulatedTapjoyService>();
  std::shared_ptr<platform::SimulatedFyberOfferWallService> fyber_ =
      std::make_shared<platform::SimulatedFyberOfferWallService>();
};

}  // namespace support
