// Cost of the battle on the real "GamePlay" scene: one physics step with many live units on the
// lane, and whole headless battles (as game seconds per wall second).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/game_object.h"
#include "engine/main_loop.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/gameplay/bot/bot_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/player.h"
#include "game/sim/battle_simulator.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "game/viewmodel/player_vm.h"

namespace {

constexpr int kEndless = 1'000'000'000;

/// A booted simulator in a running battle with no bot, bases that do not fall and `units` live
/// units (half a side, alternating melee and ranged kinds) that do not die, walked into contact.
std::unique_ptr<game::BattleSimulator> LaneWithUnits(int units) {
  game::SimOptions options;
  options.policy = game::SimPolicy::Idle;
  auto sim = std::make_unique<game::BattleSimulator>(options);
  if (!sim->Boot() || !sim->StartBattle()) return nullptr;
  if (auto* bot = engine::GameObject::FindObjectOfType<game::BotManager>()) bot->OnEndGame({});
  for (const auto& home : game::HomeVM::Instance().GetModels()) home->Hp() = kEndless;
  const game::ArmyData& table = *game::ArmyData::Instance();
  for (int i = 0; i < units; ++i) {
    const game::Team team = i % 2 ? game::Team::Enemy : game::Team::Character;
    auto army = std::make_shared<game::Army>(*table.GetInfoByID(1 + (i / 2) % 2), team);
    army->Hp() = kEndless;
    game::ArmyVM::Instance().AddModel(army);
  }
  sim->driver().RunFor(8.0);  // the two sides meet in the middle and fight
  return sim;
}

// One frame whose delta is one physics step (0.02 s): the fixed step, the units' updates, their
// routines and tweens, with range(0) live units on the lane.
void BM_PhysicsStepWithUnits(benchmark::State& state) {
  auto sim = LaneWithUnits(static_cast<int>(state.range(0)));
  if (!sim) {
    state.SkipWithError("the battle did not start");
    return;
  }
  for (auto _ : state) {
    sim->driver().RunFrames(1);
    benchmark::DoNotOptimize(engine::MainLoop::FixedStepsLastFrame());
  }
  state.counters["units"] = static_cast<double>(game::ArmyVM::Instance().GetModels().size());
  state.counters["steps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStepWithUnits)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole battle of the first stage with the greedy player, from pressing play through the result
// and get-ready popups back home, with frames of range(0) milliseconds. "game_s_per_s" is the
// round's game time per second, "battle_s_per_s" the battle's alone (both per CPU second).
void BM_WholeHeadlessBattle(benchmark::State& state) {
  game::SimOptions options;
  options.policy = game::SimPolicy::Greedy;
  options.frameSeconds = static_cast<double>(state.range(0)) / 1000.0;
  game::BattleSimulator sim(options);
  if (!sim.Boot()) {
    state.SkipWithError("the game did not boot");
    return;
  }
  double battleSeconds = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::PlayerVM::Instance().Player()->SetLevelCurMap(0);  // the same stage each time
    const double before = engine::Time::GameTime();
    state.ResumeTiming();
    auto battle = sim.PlayBattle();
    if (!battle) {
      state.SkipWithError(battle.error().c_str());
      return;
    }
    battleSeconds += battle.value().seconds;
    gameSeconds += engine::Time::GameTime() - before;
  }
  // Game time of the whole round (popups included) and of the battle alone, per wall second.
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["battle_s_per_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
  state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeHeadlessBattle)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
