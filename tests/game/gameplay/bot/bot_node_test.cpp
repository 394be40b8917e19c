// The bot node's counters, sensors and spawn actions, on the manual clock without a battlefield.
#include "game/gameplay/bot/bot_node.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"
#include "support/bot_fixture.h"

namespace game {
namespace {

// Puts a BotNode on a manual clock and watches what it counts and what it sends. Counters rise as
// units enter and leave the army list, sensors look at the current lists when they are called, and
// spawn actions are tasks that send one unit per second and are cancelled with their node. Units
// are weighed in tier points, 1, 2 or 3 by tier, and the random spawns spend an amount of such
// points. Spawn times are compared with a tolerance of a few frames, because a task resumes on a
// frame and not at the exact second.
constexpr double kFrame = 1.0 / 60.0;

class BotNodeTest : public support::BotTest {
 protected:
  /// Tier points of the enemy units spawned so far, for a stage with all three tiers of age 1.
  int SpawnedPoints() const {
    // Knows only the unit types 1 to 3; at() throws for another id, so the helper suits stages of
    // age 1 alone.
    static const std::map<int, int> kPoints{{1, 1}, {2, 2}, {3, 3}};
    int points = 0;
    for (const Change& c : Spawned()) points += kPoints.at(c.army->armyID);
    return points;
  }
};

TEST_F(BotNodeTest, CountsSpawnsAndDeathsOfEachSideAndItsLifetimeInPhysicsSteps) {
  // The node comes before the units, since it counts changes as they happen and not what is
  // already in the list.
  BotNode* node = MakeNode({1}, 1);
  auto enemy = AddUnit(1, Team::Enemy);
  AddUnit(1, Team::Character);
  auto player = AddUnit(2, Team::Character);
  ArmyVM::Instance().RemoveModel(player);
  ArmyVM::Instance().RemoveModel(enemy);
  ArmyVM::Instance().RemoveModel(enemy);  // a second removal is ignored by the list

  EXPECT_EQ(node->countSpanEnemy, 1);
  EXPECT_EQ(node->countSpanCharacter, 2);
  EXPECT_EQ(node->countEnemyDie, 1);
  EXPECT_EQ(node->countCharacterDie, 1);

  RunFor(2.0);
  // The lifetime grows by whole physics steps, so it can differ from the time run by part of a
  // step.
  EXPECT_NEAR(node->time, 2.0, 0.021);
}

TEST_F(BotNodeTest, StopsCountingOnceDestroyed) {
  BotNode* node = MakeNode({1}, 1);
  engine::GameObject::Destroy(node->gameObject());
  // The node leaves the list's listeners when it is really destroyed, at the end of the frame, so
  // the unit must be added after that.
  Frames(1);
  AddUnit(1, Team::Enemy);                          // must not reach the destroyed node
  EXPECT_EQ(ArmyVM::Instance().ActionCount(), 1u);  // only the test's recorder
}

TEST_F(BotNodeTest, TierCountsFollowTheUnitTypesOfEachSidesAge) {
  PlayerVM::Instance().Player()->Age() = 2;  // player's tiers are 4, 5, 6
  BotNode* node = MakeNode({1, 2}, 1);       // the bot's age 1 has 1, 2, 3, whatever the stage uses
  // Only 1, 3, 3 belong to the bot's age. The other four units raise CountEnemy to 7 but no tier
  // count.
  for (int id : {1, 3, 3, 4, 5, 5, 6}) AddUnit(id, Team::Enemy);
  for (int id : {4, 6, 6, 1}) AddUnit(id, Team::Character);

  EXPECT_EQ(node->CountEnemy(), 7);
  EXPECT_EQ(node->CountCharacter(), 4);
  EXPECT_EQ(node->CountEnemy1(), 1);
  EXPECT_EQ(node->CountEnemy2(), 0);
  EXPECT_EQ(node->CountEnemy3(), 2);
  // One tier 1 unit and two of tier 3 make 1 + 3 x 2 = 7 points. That this equals the number of
  // enemy units is chance: the player's side has 4 units and also 7 points.
  EXPECT_EQ(node->CountTotalEnemy(), 1 + 3 * 2);
  EXPECT_EQ(node->CountCharacter1(), 1);
  EXPECT_EQ(node->CountCharacter2(), 0);
  EXPECT_EQ(node->CountCharacter3(), 2);
  EXPECT_EQ(node->CountTotalCharacter(), 1 + 3 * 2);
}

TEST_F(BotNodeTest, AnAgeWithoutATierCountsNoneOfIt) {
  // The row is removed from a copy of the shipped table, which is then loaded in its place before
  // the node is made.
  engine::Json json = *engine::Resources::LoadJson(ArmyData::kResourceName);
  auto& rows = json["_armyInfos"];
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const engine::Json& r) { return r["armyID"] == 3; }),
             rows.end());
  ASSERT_TRUE(ArmyData::LoadFrom(json));
  BotNode* node = MakeNode({1, 2}, 1);
  AddUnit(4, Team::Enemy);  // another age's unit is no tier of age 1
  EXPECT_EQ(node->CountEnemy3(), 0);
  EXPECT_EQ(node->CountTotalEnemy(), 0);
}

TEST_F(BotNodeTest, EconomicStrengthCountsMeatAndArmyInUnitsOfTheCheapestPrice) {
  UseMeatPrice(1, 10);
  BotNode* node = MakeNode({1}, 1);
  ASSERT_EQ(node->GetMinFoodAge(), 10);
  struct Case {
    int meat;
    int tier1, tier3;  // live player units
    int status;
  };
  // With the cheapest price at 10, each tier point counts as 10 meat, and the expected status is
  // the number of whole tens strictly below the sum: (sum - 1) / 10 rounded down, or 0 for
  // nothing. So 30 meat gives 2 and 31 gives 3; 5 meat and a tier 1 unit make 15 and give 1; 1
  // meat and a tier 3 unit make 31 and give 3.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{10, 0, 0, 0}, Case{11, 0, 0, 1}, Case{25, 0, 0, 2}, Case{30, 0, 0, 2},
                        Case{31, 0, 0, 3}, Case{5, 1, 0, 1}, Case{0, 0, 1, 2}, Case{1, 0, 1, 3}}) {
    SCOPED_TRACE(testing::Message() << "meat " << c.meat << ", units " << c.tier1 << "+" << c.tier3);
    // Units of the previous row would otherwise add to the strength of this one.
    ArmyVM::Instance().Clear();
    for (int i = 0; i < c.tier1; ++i) AddUnit(1, Team::Character);
    for (int i = 0; i < c.tier3; ++i) AddUnit(3, Team::Character);
    MeatVM::Instance().Meat()->amount() = c.meat;
    EXPECT_EQ(node->CurMeat(), c.meat);
    EXPECT_EQ(node->GetStatusMeat(), c.status);
  }
}

TEST_F(BotNodeTest, BaseHpAndDistanceHaveNeutralAnswersWithoutBasesOrUnits) {
  BotNode* node = MakeNode({1}, 1);
  EXPECT_EQ(node->HomeHPCharacter(), 0);
  EXPECT_EQ(node->HomeHPEnemy(), 0);
  // Without units there is no gap to measure, and the largest float keeps any "closer than" test
  // false.
  EXPECT_EQ(node->CheckDistance(), std::numeric_limits<float>::max());

  auto mine = std::make_shared<Home>();
  mine->team = Team::Character;
  mine->Hp() = 600;
  auto theirs = std::make_shared<Home>();
  theirs->team = Team::Enemy;
  theirs->Hp() = 250;
  // The bases are added after the node was made, so the sensors must look them up at the call and
  // not keep what they found at creation.
  HomeVM::Instance().AddModel(mine);
  HomeVM::Instance().AddModel(theirs);
  EXPECT_EQ(node->HomeHPCharacter(), 600);
  EXPECT_EQ(node->HomeHPEnemy(), 250);
}

TEST_F(BotNodeTest, SpawnedEnemiesAreScaledUpByTheStrengthFactor) {
  BotNode* node = MakeNode({1}, 1, 10, 1.2f);
  node->SpawnEnemy(1);  // Clubman: HP 50, atk 6
  node->SpawnEnemy(4);  // Spearman: HP 85, atk 10
  ASSERT_EQ(Spawned().size(), 2u);
  EXPECT_EQ(Spawned()[0].army->team, Team::Enemy);
  EXPECT_EQ(Spawned()[0].army->atk, 8);            // ceil(7.2)
  EXPECT_EQ(Spawned()[0].army->Hp().Value(), 61);  // single precision: 1.2f x 50 lies just above 60
  // In single precision 10 x 1.2f rounds back to exactly 12 and stays there, while 85 x 1.2f lands
  // just above 102 and is rounded up to 103.
  EXPECT_EQ(Spawned()[1].army->atk, 12);
  EXPECT_EQ(Spawned()[1].army->Hp().Value(), 103);
  EXPECT_FLOAT_EQ(Spawned()[0].army->speed, 1.2f);  // never scaled
}

TEST_F(BotNodeTest, AnUnknownTypeSpawnsNothingAndIsLogged) {
  engine::LogCapture log;
  MakeNode({1}, 1)->SpawnEnemy(999);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_TRUE(log.ContainsError("999"));
}

TEST_F(BotNodeTest, TierSpawnsSendOneUnitPerSecond) {
  BotNode* node = MakeNode({1, 2, 3}, 1);
  const double t0 = engine::Time::GameTime();
  auto task = node->SpawEnemy2(3);
  RunFor(2.5);
  EXPECT_EQ(SpawnedIds(), (std::vector<int>{2, 2, 2}));
  // The first unit leaves at once and the others follow at 1 s and 2 s.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Spawned()[i].at - t0, double(i), 3 * kFrame);
  EXPECT_FALSE(task.IsDone());  // the wait after the last unit
  // Brings the total to 3.1 s, past the one-second wait that also follows the third unit.
  RunFor(0.6);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(BotNodeTest, MissingTiersAreMadeUpFromTierOneUnitsASecondApart) {
  struct Case {
    int tier;
    std::vector<int> stage;
    std::vector<int> sent;
  };
  // A missing tier is replaced by as many tier 1 units as it has points. The second case shows
  // that tier 2 does not help out: tier 3 becomes 1, 1, 1 and not 2, 1. The last case has the tier
  // and sends a single unit.
  for (const Case& c :
       {Case{3, {1}, {1, 1, 1}}, Case{3, {1, 2}, {1, 1, 1}}, Case{2, {1}, {1, 1}}, Case{3, {1, 2, 3}, {3}}}) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " of a stage with " << c.stage.size() << " types");
    changes.clear();
    BotNode* node = MakeNode(c.stage, 1);
    const double t0 = engine::Time::GameTime();
    auto task = c.tier == 3 ? node->SpawEnemy3(1) : node->SpawEnemy2(1);
    RunFor(4.5);
    EXPECT_EQ(SpawnedIds(), c.sent);
    for (std::size_t i = 0; i < Spawned().size(); ++i) EXPECT_NEAR(Spawned()[i].at - t0, double(i), 4 * kFrame);
    EXPECT_TRUE(task.IsDone());
    // Each round makes its own node, and an old one left alive would go on counting beside it.
    engine::GameObject::Destroy(node->gameObject());
  }
}

TEST_F(BotNodeTest, RandomSpawnWithoutACapSendsExactlyTheAmountOneTierPerSecond) {
  // Fixed seeds make each random mix repeatable. Whatever the mix, such as 3 + 2 or 1 + 1 + 3, the
  // points must add up to 5.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    changes.clear();
    BotNode* node = MakeNode({1, 2, 3}, 1);
    const double t0 = engine::Time::GameTime();
    // A cap of 0 means no limit, not a limit of zero points.
    auto task = node->RandomSpawn(5, 0);
    // Even the slowest mix, five tier 1 units, is done after about 5 s.
    RunFor(8.0);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(SpawnedPoints(), 5);
    // With every tier present each tier spawn sends its unit at once: one unit per second.
    for (std::size_t i = 0; i < Spawned().size(); ++i) EXPECT_NEAR(Spawned()[i].at - t0, double(i), 4 * kFrame);
    engine::GameObject::Destroy(node->gameObject());
    ArmyVM::Instance().Clear();
  }
}

TEST_F(BotNodeTest, RandomSpawnKeepsTheLiveTierPointsAtOrBelowTheCap) {
  struct Case {
    int live;  // live enemy tier-1 units before the call
    int points;
  };
  // With 5 points asked for and a cap of 8, the node may send what is left under the cap: 8 - 6 =
  // 2, then 0 at the cap and 0 above it. With nobody alive the full 5 fit.
  for (const Case& c : {Case{6, 2}, Case{8, 0}, Case{9, 0}, Case{0, 5}}) {
    SCOPED_TRACE(c.live);
    for (std::uint64_t seed : {11u, 12u, 13u}) {
      engine::Random::Seed(seed);
      ArmyVM::Instance().Clear();
      for (int i = 0; i < c.live; ++i) AddUnit(1, Team::Enemy);
      // Cleared after the live units were added, so that only the node's own spawns are counted;
      // the units themselves stay alive and still weigh against the cap.
      changes.clear();
      BotNode* node = MakeNode({1, 2, 3}, 1);
      auto task = node->RandomSpawn(5, 8);
      RunFor(8.0);
      EXPECT_TRUE(task.IsDone());
      EXPECT_EQ(SpawnedPoints(), c.points);
      engine::GameObject::Destroy(node->gameObject());
    }
  }
}

TEST_F(BotNodeTest, ANodeDestroyedMidSpawnSendsNothingMore) {
  BotNode* node = MakeNode({1}, 1);
  auto steady = node->SpawEnemy1(5);
  auto heavy = node->SpawEnemy3(2);  // made up from tier-1 units started on their own
  RunFor(1.5);
  const std::size_t before = Spawned().size();
  // Each task has sent tier 1 units at 0 s and 1 s, so both are stopped in the middle of their
  // work.
  ASSERT_EQ(before, 4u);  // two of each
  engine::LogCapture log;
  engine::GameObject::Destroy(node->gameObject());
  RunFor(8.0);
  EXPECT_EQ(Spawned().size(), before);
  EXPECT_TRUE(steady.IsCanceled());
  EXPECT_TRUE(heavy.IsCanceled());
  // Cancelling is the normal end for these tasks and must not turn up in the log as an error.
  EXPECT_FALSE(log.ContainsError("canceled"));
}

TEST_F(BotNodeTest, ANodeMarkedForDestructionSpawnsNothingInTheSameFrame) {
  BotNode* node = MakeNode({1}, 1);
  engine::GameObject::Destroy(node->gameObject());  // takes effect at the end of the frame
  // The node still exists at this point, so the spawn itself has to notice that destruction is
  // pending; cancelling the tasks comes too late for a direct call.
  node->SpawnEnemy(1);
  auto task = node->SpawEnemy1(1);
  EXPECT_TRUE(Spawned().empty());
  // The task is cancelled along with the node, which takes until the frame has ended.
  Frames(2);
  EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
}  // namespace game
