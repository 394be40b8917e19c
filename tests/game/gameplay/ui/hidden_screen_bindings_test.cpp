// Rows and spawn buttons rebuilt while their screens are hidden never wake; they must still let
// go of the process-wide values they follow (the player's coins, the battle's meat) when they go,
// or a later change calls into freed objects.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/core/scene_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/model/meat.h"
#include "game/model/player.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"
#include "support/gameplay_fixture.h"

namespace {

class HiddenScreenBindingsTest : public support::GamePlayTest {
 protected:
  static game::Player& player() { return *game::PlayerVM::Instance().Player(); }
  static std::size_t MeatFollowers() { return game::MeatVM::Instance().Meat()->amount().ActionCount(); }
};

TEST_F(HiddenScreenBindingsTest, TwoEvolutionsAtHomeThenASceneReloadLeaveNoFollowerBehind) {
  BootOffline();
  const std::size_t coins = player().Coin().ActionCount();
  const std::size_t meat = MeatFollowers();

  // Two ages bought in a row at home: the second rebuild removes rows and buttons that were made
  // under hidden screens and never woke.
  auto* upgrade = dynamic_cast<game::UIUpgrade*>(game::UIControlManager::Instance()->UIUpgrade.get());
  ASSERT_NE(upgrade, nullptr);
  player().Coin() = 1000000;
  upgrade->UpgradeAge();
  RunFor(5);
  upgrade->UpgradeAge();
  RunFor(5);
  ASSERT_EQ(player().Age().Value(), 3);

  auto load = engine::SceneManager::LoadSceneAsync(game::GamePlayScene::kName);
  ASSERT_TRUE(driver().RunUntil([&] { return load && load->isDone; }, 5));
  Frames(2);

  EXPECT_EQ(player().Coin().ActionCount(), coins);
  EXPECT_EQ(MeatFollowers(), meat);
  // A change of either value reaches only live objects (a freed one would be called here).
  player().Coin() = 5;
  game::MeatVM::Instance().Meat()->amount() = 3;
  Frames(1);
}

}  // namespace
