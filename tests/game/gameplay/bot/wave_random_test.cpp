// The random-wave strategies and their runner: wave sizes, the count, the wait for a killed wave
// and the end with the battle.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/base/random.h"
#include "game/gameplay/bot/bot_random1.h"
#include "game/gameplay/bot/bot_random2.h"
#include "game/gameplay/bot/bot_random_runner.h"
#include "game/gameplay/game_manager.h"
#include "support/bot_fixture.h"

namespace game {
namespace {

class WaveRandomTest : public support::BotTest {
 protected:
  WaveRandomTest() {
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->isPlayGame = true;
  }

  static std::unique_ptr<BotRandom1> Random1(int count, int beingMin, int beingMax, int min, int max) {
    auto bot = std::make_unique<BotRandom1>();
    bot->count = count;
    bot->botids = {1, 2};
    bot->beingMin = beingMin;
    bot->beingMax = beingMax;
    bot->min = min;
    bot->max = max;
    return bot;
  }

  /// Runs until the next wave has been sent (the bot then waits for its death), kills it, and
  /// returns its size; 0 when nothing came within a few seconds.
  int NextWave() {
    driver().RunUntil([&] { return Spawned().size() > counted; }, 10.0);
    RunFor(2.0);  // a wave of up to 10 units, 0.2 s apart
    const int size = static_cast<int>(Spawned().size() - counted);
    counted = Spawned().size();
    KillAll(Team::Enemy);
    return size;
  }

  /// Units already counted into waves (a wave's first unit comes as it starts).
  std::size_t counted = 0;

  GameManager* manager = nullptr;
};

TEST_F(WaveRandomTest, OpeningWavesUseTheirOwnSizeRangeAndLaterWavesTheOther) {
  std::set<int> opening;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    engine::Random::Seed(seed);
    auto bot = Random1(1000, 2, 4, 7, 7);
    counted = Spawned().size();
    bot->OnStart();
    for (int wave = 0; wave < BotRandomWaves::kOpeningWaves; ++wave) {
      const int size = NextWave();
      EXPECT_TRUE(size >= 2 && size <= 4) << "wave " << wave << ": " << size;
      opening.insert(size);
    }
    EXPECT_EQ(NextWave(), 7);
    EXPECT_EQ(bot->Wave(), BotRandomWaves::kOpeningWaves);
    bot->OnEnd();
  }
  EXPECT_EQ(opening, (std::set<int>{2, 3, 4}));  // both ends of the range are drawn
}

TEST_F(WaveRandomTest, AWaveIsCutToTheUnitsLeftAndTheRunEndsAfterIt) {
  auto bot = Random1(3, 5, 5, 5, 5);
  bot->OnStart();
  EXPECT_EQ(NextWave(), 3);
  EXPECT_EQ(bot->Count(), 0);
  RunFor(3.0);  // the pause after the killed wave
  EXPECT_FALSE(bot->IsRunning());
  EXPECT_EQ(Spawned().size(), 3u);
}

TEST_F(WaveRandomTest, TheNextWaveWaitsUntilAsManyEnemiesDiedWhoeverSentThem) {
  auto other = AddUnit(1, Team::Enemy);  // an enemy unit of another spawner
  auto bot = Random1(10, 2, 2, 2, 2);
  bot->OnStart();
  RunFor(1.0);
  ASSERT_EQ(Spawned().size(), 3u);  // the other unit and the wave of 2
  ArmyVM::Instance().RemoveModel(Spawned()[1].army);
  RunFor(5.0);
  EXPECT_EQ(Spawned().size(), 3u);  // one unit of the wave still counts
  AddUnit(1, Team::Character);
  KillAll(Team::Character);  // a player unit's death does not count
  RunFor(5.0);
  EXPECT_EQ(Spawned().size(), 4u);
  EXPECT_EQ(bot->BotsInWave(), 1);

  ArmyVM::Instance().RemoveModel(other);  // the other spawner's unit counts off the wave
  RunFor(2.5);
  EXPECT_EQ(Spawned().size(), 6u);
  bot->OnEnd();
}

TEST_F(WaveRandomTest, UnitsAreScaledByTheAssetsStrengthFactor) {
  auto bot = Random1(1, 1, 1, 1, 1);
  bot->botids = {4};
  bot->percentMap = 1.44f;
  bot->OnStart();
  RunFor(0.5);
  ASSERT_EQ(Spawned().size(), 1u);
  EXPECT_EQ(Spawned()[0].army->team, Team::Enemy);
  EXPECT_EQ(Spawned()[0].army->atk, 15);  // ceil(14.4)
  bot->OnEnd();
}

TEST_F(WaveRandomTest, Random2SendsAUnitASecondAndPausesAfterEachWave) {
  auto bot = std::make_unique<BotRandom2>();
  bot->count = 5;
  bot->botids = {1};
  bot->beingMin = bot->beingMax = 2;
  bot->time = 3.0f;
  const double t0 = engine::Time::GameTime();
  bot->OnStart();
  RunFor(15.0);
  ASSERT_EQ(Spawned().size(), 5u);
  const std::vector<double> expected{0, 1, 5, 6, 10};  // 2 units, 1 s + 3 s pause, 2 units, ...
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(Spawned()[i].at - t0, expected[i], 0.1) << i;
  EXPECT_FALSE(bot->IsRunning());
}

TEST_F(WaveRandomTest, AStrategyStopsAtTheFirstSpawnAfterTheBattleStopped) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "BotRandom2" : "BotRandom1");
    changes.clear();
    manager->isPlayGame = true;
    std::unique_ptr<BotRandomWaves> bot;
    if (second) {
      auto random2 = std::make_unique<BotRandom2>();
      random2->time = 0.5f;
      bot = std::move(random2);
    } else {
      bot = Random1(0, 0, 0, 0, 0);
    }
    bot->count = 20;
    bot->botids = {1};
    bot->beingMin = bot->beingMax = bot->min = bot->max = 10;
    bot->OnStart();
    RunFor(0.5);
    const std::size_t sent = Spawned().size();
    ASSERT_GE(sent, 1u);
    manager->isPlayGame = false;
    RunFor(15.0);
    EXPECT_EQ(Spawned().size(), sent);
    EXPECT_FALSE(bot->IsRunning());
    bot->OnEnd();
  }
}

TEST_F(WaveRandomTest, AStrategyDestroyedWhileItWaitsForItsWaveLeavesNothingBehind) {
  auto bot = Random1(10, 2, 2, 2, 2);
  bot->OnStart();
  RunFor(1.0);  // the wave is out; the run waits for its death
  ASSERT_EQ(Spawned().size(), 2u);
  bot.reset();  // its condition must not be tested on the freed asset
  KillAll(Team::Enemy);
  RunFor(5.0);
  EXPECT_EQ(Spawned().size(), 2u);
  EXPECT_EQ(ArmyVM::Instance().ActionCount(), 2u);  // the recorder and the game manager
}

struct RecordingBot : BotController {
  int starts = 0;
  int ends = 0;
  void OnStart() override { ++starts; }
  void OnEnd() override { ++ends; }
};

TEST_F(WaveRandomTest, TheRunnerStartsItsAssetAtBattleStartAndEndsItAtTheStop) {
  auto asset = std::make_shared<RecordingBot>();
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<BotRandomRunner>(asset);
  EventManager::Emit(EventID::OnStartGame);
  EXPECT_EQ(asset->starts, 1);
  EventManager::Emit(EventID::OnStopGame, Team::Enemy);
  EventManager::Emit(EventID::OnStopGame, Team::Enemy);
  EXPECT_EQ(asset->ends, 1);

  EventManager::Emit(EventID::OnStartGame);
  engine::GameObject::Destroy(runner->gameObject());  // a run still going ends with the runner
  Frames(1);
  EXPECT_EQ(asset->starts, 2);
  EXPECT_EQ(asset->ends, 2);
  EventManager::Emit(EventID::OnStartGame);
  EXPECT_EQ(asset->starts, 2);
}

TEST_F(WaveRandomTest, ARunnerWithoutAnAssetDoesNothing) {
  engine::GameObject::Create("Runner")->AddComponent<BotRandomRunner>();
  EventManager::Emit(EventID::OnStartGame);
  EventManager::Emit(EventID::OnStopGame, Team::Enemy);
  RunFor(1.0);
  EXPECT_TRUE(Spawned().empty());
}

TEST_F(WaveRandomTest, RandomOneEndUnbindsFromTheUnitList) {
  const std::size_t bound = ArmyVM::Instance().ActionCount();
  auto bot = Random1(5, 1, 1, 1, 1);
  bot->OnStart();
  EXPECT_EQ(ArmyVM::Instance().ActionCount(), bound + 1);
  bot->OnEnd();
  EXPECT_EQ(ArmyVM::Instance().ActionCount(), bound);
  EXPECT_FALSE(bot->IsRunning());
}

}  // namespace
}  // namespace game
