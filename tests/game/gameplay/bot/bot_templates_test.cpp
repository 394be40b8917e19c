// The shipped bot behaviours, played by the real bot manager on the manual clock without a
// battlefield: units only leave when the test kills them.
#include "game/gameplay/bot/bot_templates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/random.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_graph_owner.h"
#include "game/gameplay/bot/bot_manager.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"
#include "support/bot_fixture.h"

namespace game {
namespace {

class BotTemplatesTest : public support::BotTest {
 protected:
  /// Starts a battle on a one-stage table with the given bot level, unit list and count.
  BotNode* Start(int level, const std::string& ids, int count) {
    UseStages(1, {{"Stage", 0}, {"Age", 1}, {"ArmyIDs", ids}, {"Count", count}, {"Reward", 100}, {"Level", level}});
    if (!manager) {
      manager = engine::GameObject::Create("BotManager")->AddComponent<BotManager>();
      manager->botLevel = BotTemplates();
    }
    EventManager::Emit(EventID::OnStartGame);
    return manager->botNode.get();
  }

  /// Runs `seconds`, killing every enemy unit every `killEvery` seconds (0: never).
  void Play(double seconds, double killEvery) {
    for (double t = 0; t<seconds; t += killEvery> 0 ? killEvery : seconds) {
      RunFor(killEvery > 0 ? std::min(killEvery, seconds - t) : seconds);
      if (killEvery > 0) KillAll(Team::Enemy);
    }
  }

  /// Tier points of the units spawned in the game-time window [from, to) (age-1 types 1 to 3).
  double PointsBetween(double from, double to) const {
    double points = 0;
    for (const Change& c : Spawned()) {
      if (c.at >= from && c.at < to) points += c.army->armyID;
    }
    return points;
  }

  BotManager* manager = nullptr;
};

TEST_F(BotTemplatesTest, EveryBotLevelHasANodeWithARunningStateGraph) {
  const auto templates = BotTemplates();
  ASSERT_EQ(templates.size(), static_cast<std::size_t>(kBotLevelCount));
  EXPECT_EQ(BotTemplates(), templates);  // the same templates each time: pools and lists key by them
  for (const engine::Prefab* prefab : templates) {
    SCOPED_TRACE(prefab->Name());
    engine::GameObject* object = prefab->Instantiate();
    ASSERT_NE(object->GetComponent<BotNode>(), nullptr);
    auto* graph = object->GetComponent<engine::StateGraphOwner>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->IsRunning());
    EXPECT_EQ(graph->CurrentStateName(), "Begin");
    RunFor(10.0);  // an unconfigured node waits and sends nothing
    EXPECT_TRUE(Spawned().empty());
    engine::GameObject::Destroy(object);
  }
}

TEST_F(BotTemplatesTest, EachLevelSendsAboutTheNominalCountThenSlowsDown) {
  for (int level = 1; level <= kBotLevelCount; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    engine::Random::Seed(static_cast<std::uint64_t>(level));
    changes.clear();
    constexpr int kCount = 8;
    BotNode* node = Start(level, "1,2,3", kCount);
    ASSERT_NE(node, nullptr);
    const double t0 = engine::Time::GameTime();
    driver().RunUntil(
        [&] {
          if (engine::Time::FrameCount() % 60 == 0) KillAll(Team::Enemy);  // the player holds the line
          return node->countSpanEnemy >= kCount;
        },
        120.0);
    ASSERT_GE(node->countSpanEnemy, kCount) << "the bot does not send its count in two minutes";
    const double t1 = engine::Time::GameTime();
    EXPECT_GT(t1 - t0, 10.0) << "the count is sent in a rush";

    Play(150.0, 1.0);
    // Strength sent per second, in tier points (the age-1 types 1, 2, 3 are worth 1, 2, 3).
    const double before = PointsBetween(t0, t1) / (t1 - t0);
    const double after = PointsBetween(t1, t1 + 150.0) / 150.0;
    EXPECT_LT(after, before / 1.5) << "points per second before " << before << ", after " << after;
    EXPECT_GT(after, 0.0) << "the bot stops for good";
    EventManager::Emit(EventID::OnStopGame, Team::Enemy);
    Frames(1);
  }
}

TEST_F(BotTemplatesTest, TheEasyBotSendsSingleTierOneUnitsAtASteadyPace) {
  BotNode* node = Start(1, "1,2,3", 100);
  ASSERT_NE(node, nullptr);
  Play(60.0, 1.0);
  for (int id : SpawnedIds()) EXPECT_EQ(id, 1);
  const auto all = Spawned();
  ASSERT_GE(all.size(), 6u);
  for (std::size_t i = 2; i < all.size(); ++i) {
    EXPECT_NEAR(all[i].at - all[i - 1].at, all[1].at - all[0].at, 0.1) << i;
  }
}

TEST_F(BotTemplatesTest, TheMiddleBotAnswersAHoardingPlayerWithStrongerUnits) {
  struct Case {
    int meat;
    bool strong;
  };
  for (const Case& c : {Case{0, false}, Case{40, true}}) {
    SCOPED_TRACE(c.meat);
    changes.clear();
    MeatVM::Instance().Meat()->amount() = c.meat;
    BotNode* node = Start(2, "1,2", 100);
    ASSERT_NE(node, nullptr);
    Play(40.0, 1.0);
    const auto ids = SpawnedIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(std::ranges::count(ids, 2) > 0, c.strong);
    EventManager::Emit(EventID::OnStopGame, Team::Enemy);
    Frames(1);
  }
}

TEST_F(BotTemplatesTest, TheHardBotsMixTiersAndCapTheirLiveStrength) {
  for (int level : {3, 4, 5}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    engine::Random::Seed(static_cast<std::uint64_t>(40 + level));
    changes.clear();
    BotNode* node = Start(level, "1,2,3", 100);
    ASSERT_NE(node, nullptr);
    int most = 0;
    for (int i = 0; i < 120; ++i) {
      RunFor(0.5);
      most = std::max(most, node->CountTotalEnemy());
    }
    // Nobody dies here, so the live points stop growing at the cap (plus a rally's tier 3).
    EXPECT_LE(most, 10 + 3);
    EXPECT_GT(most, 4);

    Play(120.0, 3.0);  // now the player keeps killing them
    const auto ids = SpawnedIds();
    EXPECT_GT(std::ranges::count(ids, 1), 0);
    EXPECT_GT(std::ranges::count(ids, 2) + std::ranges::count(ids, 3), 0);
    EventManager::Emit(EventID::OnStopGame, Team::Enemy);
    Frames(1);
  }
}

}  // namespace
}  // namespace game
