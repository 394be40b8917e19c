// The bot in the real "GamePlay" scene: made under the enemy base at the battle start, sending
// units the base places, sensing the player's units on the lane, gone at the stop.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/gameplay/bot/bot_manager.h"
#include "game/gameplay/bot/bot_node.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/home/home_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/viewmodel/army_vm.h"
#include "support/gameplay_fixture.h"

namespace game {
namespace {

// Each test boots offline, starts a battle and then reads the live BotNode through the manager's
// botNode reference. That reference is empty until StartBattle, so the tests fetch the node only
// afterwards. From there they follow its link to the enemy base and the units it sends, its
// distance reading, and its removal once a base has fallen.
class BotSceneTest : public support::GamePlayTest {
 protected:
  static BotManager& bot() { return *engine::GameObject::FindObjectOfType<BotManager>(); }
};

TEST_F(BotSceneTest, TheBattlesBotSitsUnderTheEnemyBaseAndItsUnitsTakeThePitch) {
  BootOffline();
  EXPECT_FALSE(bot().botNode);
  StartBattle();
  BotNode* node = bot().botNode.get();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->homeManager.get(), &base(Team::Enemy));
  EXPECT_EQ(node->count, RequestManager::RequestData<int>(RequestID::GetBotCurCount));

  // Waiting for the first sent unit keeps the comparison below from passing as 0 views against 0
  // enemies.
  ASSERT_TRUE(driver().RunUntil([&] { return node->countSpanEnemy > 0; }, 20));
  const auto& views = base(Team::Enemy).armyViews;
  EXPECT_EQ(static_cast<int>(views.size()), node->CountEnemy());
  EXPECT_FALSE(views.empty());
}

TEST_F(BotSceneTest, TheDistanceSensorMeasuresFromTheEnemyBasesCentreToTheNearestPlayerUnit) {
  BootOffline();
  StartBattle();
  BotNode* node = bot().botNode.get();
  ASSERT_NE(node, nullptr);
  // With no player unit on the lane the reading is the largest float, not 0, which would mean a
  // unit right at the centre.
  EXPECT_EQ(node->CheckDistance(), std::numeric_limits<float>::max());

  auto unit = std::make_shared<Army>(*ArmyData::Instance()->GetInfoByID(1), Team::Character);
  ArmyVM::Instance().AddModel(unit);
  ASSERT_TRUE(unit->View);
  engine::Transform* centre = base(Team::Enemy).center();
  ASSERT_NE(centre, nullptr);
  const engine::Vector3 c = centre->Position();
  // Offsets of -3 and 4 give sqrt(9 + 16) = 5, the distance expected below.
  unit->View->transform()->SetPosition({c.x - 3.0f, c.y + 4.0f, 7.0f});  // depth does not count
  EXPECT_NEAR(node->CheckDistance(), 5.0f, 1e-4f);
}

TEST_F(BotSceneTest, TheStopRemovesTheBotAndNoEnemyJoinsTheStoppedBattle) {
  BootOffline();
  StartBattle();
  // The node dies during this test, so it is held by a weak reference that turns false, where a
  // raw pointer would dangle.
  engine::WeakRef<BotNode> node = bot().botNode;
  ASSERT_TRUE(node);
  ASSERT_TRUE(driver().RunUntil([&] { return node->countSpanEnemy > 0; }, 20));
  // With one hit point left, a single hit is enough to bring the base down.
  home(Team::Character).Hp() = 1;
  auto killer = std::make_shared<Army>(*ArmyData::Instance()->GetInfoByID(1), Team::Enemy);
  home(Team::Character).CauseDamage(killer);  // the player's base falls
  EXPECT_FALSE(gameManager().isPlayGame);
  // Counted after the stop, so a unit that joins during the next 20 seconds would show as a
  // difference.
  const std::size_t enemies = base(Team::Enemy).armyViews.size();
  RunFor(20.0);
  EXPECT_FALSE(node);
  EXPECT_EQ(base(Team::Enemy).armyViews.size(), enemies);
}

}  // namespace
}  // namespace game
