#pragma once
// The game's persisted state on a fresh SDK: the player, the unit unlocks, the game-data store and
// the sound switches start as at process start, against a fresh loopback server and data folder.
#include <string>

#include "engine/base/json.h"
#include "game/common/data_manager.h"
#include "game/common/setting.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/zunbo_sdk_fixture.h"

namespace support {

/// Forgets the game's process-wide persisted objects, as at process start.
inline void ResetGameDataForTests() {
  game::PlayerVM::ResetForTests();
  game::ArmyUnlockVM::ResetForTests();
  game::DataManager::ResetForTests();
  game::Setting::ResetForTests();
  game::ArmyVM::Instance().Clear();
}

class GameDataTest : public ZunboSdkTest {
 protected:
  GameDataTest() { ResetGameDataForTests(); }
  ~GameDataTest() override { ResetGameDataForTests(); }

  /// The account this device logs in to, with the given progress (gameData as plain JSON text).
  ZunboTestAccount Account(int coin, int money, int exp, int levelMapCurrent, const std::string& gameData = "") {
    ZunboTestAccount account;
    account.gamePackageId = zunbo::AppIdentity::PackageId();
    account.deviceId = zunbo::AppIdentity::DeviceUniqueIdentifier();
    account.coin = coin;
    account.money = money;
    account.exp = exp;
    account.levelMapCurrent = levelMapCurrent;
    account.gameData = zunbo::ZunboUser::ConvertToBase64(gameData);
    return account;
  }

  /// Logs in through the facade and checks that it worked.
  void LogInThroughFacade() {
    const auto result = Await(zunbo::ZunboSupport::LoginAsync());
    ASSERT_TRUE(result.isSuccess) << result.ToString();
  }

  /// The player of the run (made on first request).
  game::Player& player() { return *game::PlayerVM::Instance().Player(); }
  /// The profile of the run.
  zunbo::ZunboUser& user() { return *zunbo::ZunboSupport::GetUser(); }
  /// The profile's game data, parsed.
  engine::Json SavedGameData() { return engine::Json::parse(user().GetData()); }
};

}  // namespace support
