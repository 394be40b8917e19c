// The bot manager: the bot of each battle, its configuration from the stage row, and the stage
// answers of the request bus.
#include "game/gameplay/bot/bot_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/prefab.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"
#include "support/bot_fixture.h"

namespace game {
namespace {

// Drives a BotManager only through the event bus and the request bus, as a battle would. A start
// event makes the bot from the prefab of the stage's level and fills it from the stage row; a stop
// event destroys it. The stage questions are answered from the table and the player's map level,
// so they need no bot. That map level keeps counting past the last stage: the remainder picks the
// row, and each completed cycle multiplies reward and strength by 1.2.
class BotManagerTest : public support::BotTest {
 protected:
  // Makes prefabs for levels 1 to 3 and no more, which leaves level 4 free as the missing one in
  // the content error test. The object's name carries the level, so a test can tell which prefab
  // was used.
  BotManagerTest() {
    for (int level = 1; level <= 3; ++level) {
      templates.push_back(
          std::make_unique<engine::Prefab>("Level" + std::to_string(level), [level](engine::GameObject* p) {
            engine::GameObject* object = engine::GameObject::Create("Level" + std::to_string(level), p);
            object->AddComponent<BotNode>();
            return object;
          }));
    }
  }

  // The manager receives raw pointers in level order, level 1 at index 0, while the fixture keeps
  // ownership of the prefabs.
  BotManager* MakeManager() {
    engine::GameObject* base = engine::GameObject::Create("HomeEnemy");
    auto* manager = engine::GameObject::Create("BotManager", base)->AddComponent<BotManager>();
    for (const auto& prefab : templates) manager->botLevel.push_back(prefab.get());
    return manager;
  }

  static void SetMapLevel(int level) { PlayerVM::Instance().Player()->levelMapCurrent() = level; }
  // Goes through the bus and not to the manager, so it also works with no manager alive and then
  // yields 0.
  static int Ask(RequestID id) { return RequestManager::RequestData<int>(id); }

  std::vector<std::unique_ptr<engine::Prefab>> templates;
};

TEST_F(BotManagerTest, AnswersTheStageQuestionsFromTheTableWithTheCycleBonusOnTheReward) {
  UseStages(12, {{"Stage", 0}, {"Age", 2}, {"ArmyIDs", "4,5,6"}, {"Count", 20}, {"Reward", 500}, {"Level", 2}});
  MakeManager();
  struct Case {
    int levelMap;
    int reward;
  };
  // With 12 stages, levels 0 and 11 lie in the first cycle and pay 500. Level 12 is cycle 1: 500 x
  // 1.2 = 600. Level 24 gives 500 x 1.44 = 720 and level 36 gives 500 x 1.728 = 864. The other
  // answers do not change with the cycle.
  for (const Case& c : {Case{0, 500}, Case{11, 500}, Case{12, 600}, Case{24, 720}, Case{36, 864}}) {
    SCOPED_TRACE(c.levelMap);
    SetMapLevel(c.levelMap);
    EXPECT_EQ(Ask(RequestID::GetCurStageReward), c.reward);
    EXPECT_EQ(Ask(RequestID::GetBotCurCount), 20);
    EXPECT_EQ(Ask(RequestID::GetEnemyCurAge), 2);
    EXPECT_EQ(Ask(RequestID::GetMaxMap), 12);
  }
}

TEST_F(BotManagerTest, AnswersFollowTheCurrentStageWithoutAnyBot) {
  MakeManager();  // the shipped stage table
  const StageData& stages = *StageData::Instance();
  // Level 6 is used directly as the row index, which holds in the first cycle, where the reward
  // carries no bonus yet.
  SetMapLevel(6);
  EXPECT_EQ(Ask(RequestID::GetBotCurCount), stages.data[6].Count);
  EXPECT_EQ(Ask(RequestID::GetEnemyCurAge), stages.data[6].Age);
  EXPECT_EQ(Ask(RequestID::GetCurStageReward), stages.data[6].Reward);
  EXPECT_EQ(Ask(RequestID::GetMaxMap), stages.CountStage());
}

TEST_F(BotManagerTest, ABattleStartMakesTheBotOfTheStagesLevelConfiguredFromItsRow) {
  UseStages(12, {{"Stage", 0}, {"Age", 2}, {"ArmyIDs", "4,5,6"}, {"Count", 20}, {"Reward", 500}, {"Level", 2}});
  BotManager* manager = MakeManager();
  // 12 / 12 = 1 finished cycle gives the factor 1.2, and 12 % 12 = 0 leads back to the first row.
  SetMapLevel(12);  // second cycle
  EventManager::Emit(EventID::OnStartGame);

  BotNode* node = manager->botNode.get();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->gameObject()->Name(), "Level2");
  EXPECT_EQ(node->gameObject()->transform()->Parent(), manager->transform());
  EXPECT_FLOAT_EQ(node->percentMap, 1.2f);
  EXPECT_EQ(node->age, 2);
  EXPECT_EQ(node->count, 20);
  EXPECT_EQ(node->armyID, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(node->countEnemyUsing(), 3);
  // No physics step has run since the start event, so the counters and the clock must still be at
  // zero.
  EXPECT_EQ(node->countSpanEnemy, 0);
  EXPECT_FLOAT_EQ(node->time, 0.0f);
}

TEST_F(BotManagerTest, TheStrengthFactorCompoundsOverCycles) {
  UseStages(4, {{"Stage", 0}, {"Age", 1}, {"ArmyIDs", "1"}, {"Count", 4}, {"Reward", 100}, {"Level", 1}});
  BotManager* manager = MakeManager();
  struct Case {
    int levelMap;
    float percentMap;
  };
  // With 4 stages, level 3 is still in cycle 0, while level 13 has 13 / 4 = 3 finished cycles: 1.2
  // x 1.2 x 1.2 = 1.728. The comparison allows a small error because the factor is a float
  // product.
  for (const Case& c : {Case{3, 1.0f}, Case{4, 1.2f}, Case{8, 1.44f}, Case{13, 1.728f}}) {
    SCOPED_TRACE(c.levelMap);
    SetMapLevel(c.levelMap);
    EventManager::Emit(EventID::OnStartGame);
    ASSERT_NE(manager->botNode.get(), nullptr);
    EXPECT_NEAR(manager->botNode->percentMap, c.percentMap, 1e-5);
    // Ends this battle so that the next round reads a newly configured bot and not the one from
    // the round before.
    EventManager::Emit(EventID::OnStopGame, Team::Enemy);
  }
}

TEST_F(BotManagerTest, TheBattleStopDestroysTheBotAndItsPendingSpawns) {
  UseStages(2, {{"Stage", 0}, {"Age", 1}, {"ArmyIDs", "1"}, {"Count", 4}, {"Reward", 100}, {"Level", 1}});
  BotManager* manager = MakeManager();
  EventManager::Emit(EventID::OnStartGame);
  // A second weak reference, because the manager drops its own on the stop while the object itself
  // may live on until the end of the frame.
  engine::WeakRef<BotNode> node = manager->botNode;
  ASSERT_TRUE(node);
  node->SpawEnemy1(10).Forget();
  // Units leave at 0 s and 1 s, so two of the ten are out and eight are pending when the battle
  // stops.
  RunFor(1.5);
  ASSERT_EQ(Spawned().size(), 2u);

  EventManager::Emit(EventID::OnStopGame, Team::Character);
  EXPECT_FALSE(manager->botNode);
  // Long enough for about five more spawns, had the pending ones survived.
  RunFor(5.0);
  EXPECT_FALSE(node);
  EXPECT_EQ(Spawned().size(), 2u);
}

TEST_F(BotManagerTest, OnlyOneBotRunsWhenABattleStartsTwice) {
  UseStages(2, {{"Stage", 0}, {"Age", 1}, {"ArmyIDs", "1"}, {"Count", 4}, {"Reward", 100}, {"Level", 1}});
  BotManager* manager = MakeManager();
  EventManager::Emit(EventID::OnStartGame);
  EventManager::Emit(EventID::OnStartGame);
  // Destruction takes effect at the end of a frame, so counting before this could still find a bot
  // that is already on its way out.
  Frames(1);
  EXPECT_EQ(manager->gameObject()->GetComponentsInChildren<BotNode>().size(), 1u);
}

TEST_F(BotManagerTest, ContentErrorsAreLoggedAndLeaveNoBotOrAnEmptyUnitList) {
  BotManager* manager = MakeManager();
  {
    // The row asks for level 4 while three prefabs are registered, so no bot can be made and the
    // error names the level.
    UseStages(1, {{"Stage", 0}, {"Age", 1}, {"ArmyIDs", "1"}, {"Count", 4}, {"Reward", 100}, {"Level", 4}});
    engine::LogCapture log;
    EventManager::Emit(EventID::OnStartGame);
    EXPECT_FALSE(manager->botNode);
    EXPECT_TRUE(log.ContainsError("level 4"));
  }
  {
    // One bad entry empties the whole list: "1,x" does not leave the valid 1 behind. The bot
    // itself is still made.
    UseStages(1, {{"Stage", 0}, {"Age", 1}, {"ArmyIDs", "1,x"}, {"Count", 4}, {"Reward", 100}, {"Level", 1}});
    engine::LogCapture log;
    EventManager::Emit(EventID::OnStartGame);
    ASSERT_TRUE(manager->botNode);
    EXPECT_TRUE(manager->botNode->armyID.empty());
    EXPECT_TRUE(log.ContainsError("1,x"));
  }
}

TEST_F(BotManagerTest, RegistersAtCreationAndRemovesEverythingOnDestruction) {
  BotManager* manager = MakeManager();
  EXPECT_EQ(EventManager::Count(EventID::OnStartGame), 1u);
  EXPECT_EQ(EventManager::Count(EventID::OnStopGame), 1u);
  for (RequestID id :
       {RequestID::GetBotCurCount, RequestID::GetEnemyCurAge, RequestID::GetMaxMap, RequestID::GetCurStageReward}) {
    EXPECT_TRUE(RequestManager::HasHandler(id));
  }
  // The handlers are removed when the object really goes, hence the frame before the counts are
  // read.
  engine::GameObject::Destroy(manager->gameObject());
  Frames(1);
  EXPECT_EQ(EventManager::Count(EventID::OnStartGame), 0u);
  EXPECT_EQ(EventManager::Count(EventID::OnStopGame), 0u);
  EXPECT_FALSE(RequestManager::HasHandler(RequestID::GetMaxMap));
  // With no handler registered a request returns 0, so callers get a value and not a failure.
  EXPECT_EQ(Ask(RequestID::GetMaxMap), 0);
}

}  // namespace
}  // namespace game
