#pragma once
// The real "GamePlay" scene on the offline server, whose profiles carry simulated ironSource keys,
// with the mediation adapter on a simulated service of short delays (UseQuickMediationService), plus helpers for the
// notices and the busy overlay the ad flows use.
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/ui/text.h"
#include "game/popup/loading_manager.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "platform/mediation/simulated_mediation_service.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/modules/config/app_identity.h"
#include "support/gameplay_fixture.h"
#include "support/ironsource_fixture.h"

namespace support {

class OfflineAdsTest : public GamePlayTest {
 protected:
  OfflineAdsTest() : service_(UseQuickMediationService()) {}
  ~OfflineAdsTest() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    zunbo::ZunboSupportIronsource::UseService(nullptr);
  }

  /// Boots offline with the offline account's game configuration and waits for a loaded video.
  void Boot(const std::string& gameConfig) {
    config().gameConfig = gameConfig;
    BootOffline();
    ASSERT_TRUE(driver().RunUntil([this] { return service_->IsRewardedVideoAvailable(); }, 8))
        << "the offline profile's keys start the simulated service";
  }
  /// Sets the seconds left of a cooldown type.
  static void Cooldown(const char* type, int seconds) {
    zunbo::ZunboSupport::GetUser()->adCooldownHelper.AssignData(
        {{std::string(type) + "_" + zunbo::AppIdentity::PackageId(), seconds}});
  }
  /// Whether the ok notice is shown with that text.
  static bool NoticeSays(const char* text) {
    const game::PopupController* notice = game::PopupManager::Instance()->Find(
        game::Constans::PopupID::PopupNotication);
    return notice && notice->isShow &&
           notice->transform()->Find("Description")->gameObject()->GetComponent<engine::Text>()->text() == text;
  }
  /// Outstanding requests of the busy overlay.
  static int Overlay() { return game::LoadingManager::Instance()->countShow; }
  /// The home screen's SDK registrations live on the adapter that was installed when it woke.
  static zunbo::IZunboAds& adapter() { return *zunbo::ZunboSupportIronsource::instance; }

  platform::SimulatedMediationService& service() { return *service_; }

 private:
  std::shared_ptr<platform::SimulatedMediationService> service_;
};

}  // namespace support
