// The start scene and a returning player: what the local save holds is what the game scene shows.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/save/data_save.h"
#include "support/login_fixture.h"

namespace {

using LoginSceneProfileTest = support::LoginFlowTest;

TEST_F(LoginSceneProfileTest, AReturningPlayersSavedProgressReachesTheGameScene) {
  zunbo::DataSave::SetInt("__coin", 77);  // the offline server's copy of the profile
  zunbo::DataSave::SetInt("__levelMapCurrent", 4);
  zunbo::DataSave::SetInt("__money", 9);
  StartLogin(/*online=*/false);
  ASSERT_TRUE(driver().RunUntil(
      [] {
        return engine::SceneManager::ActiveSceneName() == game::Constans::Scene::GamePlay &&
               !game::SceneLoader::Instance()->gameObject()->ActiveInHierarchy();
      },
      60));
  const auto player = game::PlayerVM::Instance().Player();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Coin().Value(), 77);
  EXPECT_EQ(player->levelMapCurrent().Value(), 4);
  EXPECT_EQ(player->Gem().Value(), 9);
}

}  // namespace
