// Cost of the battle on the real "GamePlay" scene: one physics step with many live units on the
// lane, and whole headless battles (as game seconds per CPU second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "game/gameplay/bot/bot_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/player.h"
#include "game/sim/battle_simulator.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/save/data_save.h"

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

/// Seconds of one physics-step frame measured in each run of each unit count, so a run can report
/// how the cost grows from the count before it.
std::map<int, std::vector<double>>& StepSeconds() {
  static std::map<int, std::vector<double>> seconds;
  return seconds;
}

/// The middle value (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 != 0) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

/// CPU seconds of this thread: the frames' own cost, whatever else the machine runs meanwhile.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Frames measured from each freshly built lane: the same window of the same fight for every
/// run, whatever the number of iterations (frames after it would see a later, different state).
constexpr int kWindowFrames = 50;

/// Windows measured per unit count: more for the small, quick lanes so their timing is steady.
int WindowsFor(int units) { return units >= 1000 ? 12 : units >= 100 ? 30 : 60; }

/// Frames measured per unit count: its windows of frames.
benchmark::IterationCount FramesFor(int units) {
  return static_cast<benchmark::IterationCount>(kWindowFrames) * WindowsFor(units);
}

// One frame whose delta is one physics step (0.02 s): the fixed step, the units' updates, their
// routines and tweens, with range(0) live units on the lane. Each window of frames starts from a
// lane built the same way outside the timed region, so every run measures the same part of the
// fight. "hook_calls" counts the FixedUpdate, Update and LateUpdate calls of a frame; "growth" is
// the exponent k of time ~ units^k from the previous unit count run in the same binary (1 is
// linear), worked out from "median_frame_us". A run's frame time is the median of its windows' (a window that shared
// the machine's caches with a burst of other work does not move it), and the previous count's is the median of its runs
// so far (not whichever of its repetitions came last).
void BM_PhysicsStepWithUnits(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  std::unique_ptr<game::BattleSimulator> sim;
  std::uint64_t calls = 0;
  std::vector<double> windows;  // seconds per frame of each window
  int frame = kWindowFrames;
  double windowBegin = 0;
  for (auto _ : state) {
    if (frame == kWindowFrames) {
      state.PauseTiming();
      if (sim) windows.push_back((ThreadSeconds() - windowBegin) / kWindowFrames);
      sim.reset();  // the previous run is torn down before the next one boots
      sim = LaneWithUnits(wanted);
      if (!sim) {
        state.SkipWithError("the battle did not start");
        return;
      }
      frame = 0;
      state.ResumeTiming();
      windowBegin = ThreadSeconds();
    }
    const std::uint64_t before = engine::World::Get().HookCalls();
    sim->driver().RunFrames(1);
    calls += engine::World::Get().HookCalls() - before;
    benchmark::DoNotOptimize(engine::MainLoop::FixedStepsLastFrame());
    ++frame;
  }
  windows.push_back((ThreadSeconds() - windowBegin) / kWindowFrames);
  const double frames = static_cast<double>(state.iterations());
  const double perFrame = Median(windows);
  state.counters["units"] = static_cast<double>(game::ArmyVM::Instance().GetModels().size());
  state.counters["steps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["hook_calls"] = static_cast<double>(calls) / frames;
  state.counters["median_frame_us"] = perFrame * 1e6;
  auto& seconds = StepSeconds();
  if (auto previous = seconds.lower_bound(wanted); previous != seconds.begin()) {
    --previous;
    state.counters["growth"] = std::log(perFrame / Median(previous->second)) /
                               std::log(static_cast<double>(wanted) / previous->first);
  }
  seconds[wanted].push_back(perFrame);
}
BENCHMARK(BM_PhysicsStepWithUnits)->Arg(10)->Iterations(FramesFor(10))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithUnits)->Arg(100)->Iterations(FramesFor(100))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithUnits)->Arg(1000)->Iterations(FramesFor(1000))->Unit(benchmark::kMicrosecond);

constexpr int kStages = 5;

/// Plays stages 0 to 4 once each with the greedy player; adds the round's game time and the
/// battles' own time, and the writes of the local save during the battles. False (with the
/// reason in `error`) when a battle does not get through.
bool PlayStages(game::BattleSimulator& sim, double& gameSeconds, double& battleSeconds, std::string& error,
                std::uint64_t* saves = nullptr) {
  for (int stage = 0; stage < kStages; ++stage) {
    game::PlayerVM::Instance().Player()->SetLevelCurMap(stage);
    engine::MainLoop::Tick();  // the stage choice is written before the battle, not counted in it
    const double before = engine::Time::GameTime();
    const auto savesBefore = zunbo::DataSave::Writes();
    auto battle = sim.PlayBattle();
    if (saves) *saves += zunbo::DataSave::Writes() - savesBefore;
    if (!battle) {
      error = battle.error();
      return false;
    }
    battleSeconds += battle.value().seconds;
    gameSeconds += engine::Time::GameTime() - before;
  }
  return true;
}

/// Rounds of the five stages timed in each run of the whole-battle benchmark: a fixed number, so
/// every run (and every case) times the same battles and the set-up before them is played once.
constexpr int kTimedRounds = 5;

// Whole battles of stages 0 to 4 with the greedy player, from pressing play through the result
// and get-ready popups back home, with frames of range(0) milliseconds, after range(1) battles
// already played in the same run (a later battle of a long run must be no slower than the first).
// One iteration plays the five stages. Every case first plays one untimed round (the first
// battles after boot fill the pools and caches and draw differently), and each timed round starts
// from the same seed of the random draws, so the cases time the very same battles, warm, and
// differ only in what the battles played before left behind. "game_s_per_s" is the rounds' game
// time per CPU second, "battle_s_per_s" the battles' alone, "saves_per_battle" the writes of the
// local save.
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
  std::string error;
  for (int64_t played = -kStages; played < state.range(1); played += kStages) {
    double ignoredGame = 0, ignoredBattle = 0;
    if (!PlayStages(sim, ignoredGame, ignoredBattle, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  std::uint64_t saves = 0;
  for (auto _ : state) {
    engine::Random::Seed(options.seed);
    if (!PlayStages(sim, gameSeconds, battleSeconds, error, &saves)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  const double battles = static_cast<double>(state.iterations() * kStages);
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["battle_s_per_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
  state.counters["battle_s"] = battleSeconds / battles;
  state.counters["saves_per_battle"] = static_cast<double>(saves) / battles;
}
BENCHMARK(BM_WholeHeadlessBattle)
    ->ArgNames({"frame_ms", "played_before"})
    ->Args({20, 0})
    ->Args({40, 0})
    ->Iterations(kTimedRounds)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeHeadlessBattle)
    ->ArgNames({"frame_ms", "played_before"})
    ->Args({20, 200})
    ->Iterations(kTimedRounds)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
