#include "game/sim/sim_process.h"

#include <cstdlib>
#include <string>

#include "engine/loop/main_loop.h"
#include "game/common/data_manager.h"
#include "game/common/event_manager.h"
#include "game/common/request_manager.h"
#include "game/common/setting.h"
#include "game/model/meat.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace game {

void SimProcess::Reset() {
  engine::MainLoop::Reset();
  EventManager::Reset();
  RequestManager::Reset();
  ArmyVM::Instance().Clear();
  MeatVM::Instance().Clear();
  PlayerVM::ResetForTests();
  ArmyUnlockVM::ResetForTests();
  DataManager::ResetForTests();
  Setting::ResetForTests();
  zunbo::ZunboConfig::Reset();
  zunbo::DataSave::ResetForTests();
  zunbo::ZunboLoginSupport::ResetForTests();
  // The simulated ad, store and offerwall services live beside the world: an advertisement a
  // battle opened, a purchase or an open offerwall would otherwise still be on show in the next run.
  zunbo::ZunboSupportIronsource::UseService(nullptr);
  zunbo::ZunboIAPManager::UseService(nullptr);
  zunbo::ZunboSupportTapjoy::UseService(nullptr);
  zunbo::ZunboFyberInit::UseService(nullptr);
}

std::filesystem::path SimProcess::MakeTempDataDir(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace game
