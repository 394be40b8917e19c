// The scripted wave of a base: its timing, its units and its end with the battle.
#include "game/gameplay/bot/bot_spawn_enemies.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/bot/wave_enemies.h"
#include "game/gameplay/home/home_manager.h"
#include "support/bot_fixture.h"

namespace game {
namespace {

// Plays scripted waves on a bare base object and checks when units appear and which ones. MakeWave
// puts a HomeManager and a BotSpawnEnemies on the same object, a start event or a direct Spawn
// call sets the wave going, and the spawns recorded by the fixture are compared with the list.
// Spawns fall on frames, so the timing checks allow a gap to run over by one frame, a sixtieth of
// a second.
constexpr double kFrame = 1.0 / 60.0;

class WaveSpawnEnemiesTest : public support::BotTest {
 protected:
  /// A base of the team (not started, so it places no views) with a scripted wave on it.
  BotSpawnEnemies* MakeWave(Team team, std::vector<EnemyInfo> entries) {
    engine::GameObject* object = engine::GameObject::Create("Home");
    object->AddComponent<HomeManager>(team)->SetEnabled(false);
    auto* wave = object->AddComponent<BotSpawnEnemies>();
    auto list = std::make_shared<WaveEnemies>();
    list->enemiesInfo = std::move(entries);
    wave->waveEnemies = list;
    return wave;
  }

  /// Game seconds between consecutive spawns, the first from `t0`.
  std::vector<double> Gaps(double t0) const {
    // Each gap is measured from the spawn before it, so a late frame does not add up over the
    // list.
    std::vector<double> gaps;
    double last = t0;
    for (const Change& c : Spawned()) {
      gaps.push_back(c.at - last);
      last = c.at;
    }
    return gaps;
  }
};

TEST_F(WaveSpawnEnemiesTest, SendsEachEntryAfterItsWaitWithUnitsATenthOfASecondApart) {
  // An entry holds the unit ID, the wait in seconds and the number of units.
  MakeWave(Team::Enemy, {{1, 5.0f, 3}, {2, 2.0f, 1}});
  const double t0 = engine::Time::GameTime();
  EventManager::Emit(EventID::OnStartGame);
  RunFor(4.9);
  EXPECT_TRUE(Spawned().empty());
  RunFor(3.0);

  EXPECT_EQ(SpawnedIds(), (std::vector<int>{1, 1, 1, 2}));  // at 5.0, 5.1, 5.2 and 7.3 s
  // The last gap is 2.1 because the 0.1 s pause also follows an entry's last unit: 5.2 + 0.1 + 2.0
  // = 7.3.
  const std::vector<double> expected{5.0, 0.1, 0.1, 2.1};
  const std::vector<double> gaps = Gaps(t0);
  ASSERT_EQ(gaps.size(), expected.size());
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_GE(gaps[i], expected[i] - 1e-6) << i;
    EXPECT_LE(gaps[i], expected[i] + kFrame + 1e-6) << i;
  }
}

TEST_F(WaveSpawnEnemiesTest, UnitsTakeTheBasesTeamAndTheirTableValues) {
  MakeWave(Team::Character, {{3, 0.5f, 2}});
  EventManager::Emit(EventID::OnStartGame);
  RunFor(1.0);
  ASSERT_EQ(Spawned().size(), 2u);
  for (const Change& c : Spawned()) {
    EXPECT_EQ(c.army->team, Team::Character);
    EXPECT_EQ(c.army->atk, ArmyData::Instance()->GetInfoByID(3)->atk);
    EXPECT_EQ(c.army->Hp().Value(), ArmyData::Instance()->GetInfoByID(3)->HP);
  }
}

TEST_F(WaveSpawnEnemiesTest, TheBattleStopEndsTheWave) {
  MakeWave(Team::Enemy, {{1, 1.0f, 1}, {1, 1.0f, 1}, {1, 1.0f, 1}});
  EventManager::Emit(EventID::OnStartGame);
  // 1.5 s falls between the first spawn at 1.0 and the second, due at 1.0 + 0.1 + 1.0 = 2.1.
  RunFor(1.5);
  ASSERT_EQ(Spawned().size(), 1u);
  EventManager::Emit(EventID::OnStopGame, Team::Character);
  RunFor(5.0);
  EXPECT_EQ(Spawned().size(), 1u);

  EventManager::Emit(EventID::OnStartGame);  // the next battle plays the wave from its start
  // A full replay spawns at about 1.0, 2.1 and 3.2 s, which makes 1 + 3 = 4 units; resuming the
  // old run would add only its remaining two.
  RunFor(3.5);
  EXPECT_EQ(Spawned().size(), 4u);
}

TEST_F(WaveSpawnEnemiesTest, NoListOrAnUnknownUnitSendsNothing) {
  // The unknown ID comes first, to show that the wave logs it and still goes on to the next entry.
  BotSpawnEnemies* wave = MakeWave(Team::Enemy, {{999, 0.1f, 2}, {1, 0.1f, 1}});
  engine::LogCapture log;
  wave->Spawn();
  RunFor(1.0);
  EXPECT_EQ(SpawnedIds(), (std::vector<int>{1}));
  EXPECT_TRUE(log.ContainsError("999"));

  wave->waveEnemies = nullptr;
  wave->Spawn();
  RunFor(1.0);
  EXPECT_EQ(Spawned().size(), 1u);
}

TEST_F(WaveSpawnEnemiesTest, UnsubscribesOnDestruction) {
  BotSpawnEnemies* wave = MakeWave(Team::Enemy, {{1, 0.1f, 1}});
  engine::GameObject::Destroy(wave->gameObject());
  // The frame lets the destruction finish before the start event is sent.
  Frames(1);
  EventManager::Emit(EventID::OnStartGame);
  RunFor(1.0);
  EXPECT_TRUE(Spawned().empty());
}

}  // namespace
}  // namespace game
