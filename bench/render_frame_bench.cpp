// CPU cost of one rendered frame of a battle through the software renderer (the off-screen path
// the screenshots and tests use): the age's backdrop, both bases, `units` figures of every kind
// fighting on the lane with their bars, and the interface over them. A 60 fps frame has 16.7 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/loop/main_loop.h"
#include "game/gameplay/bot/bot_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/sim/battle_simulator.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "render/art/span_target.h"
#include "render/camera.h"
#include "render/sdl_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kLasting = 1'000'000'000;
constexpr int kPassRuns = 20;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A running battle with no bot and `units` lasting units, the fifteen kinds in turn, half a
/// side each, walked into the fight.
std::unique_ptr<game::BattleSimulator> Battle(int units) {
  game::SimOptions options;
  options.policy = game::SimPolicy::Idle;
  auto sim = std::make_unique<game::BattleSimulator>(options);
  if (!sim->Boot() || !sim->StartBattle()) return nullptr;
  if (auto* bot = engine::GameObject::FindObjectOfType<game::BotManager>()) bot->OnEndGame({});
  for (const auto& home : game::HomeVM::Instance().GetModels()) home->Hp() = kLasting;
  const game::ArmyData& table = *game::ArmyData::Instance();
  const int kinds = static_cast<int>(table.ArmyInfos().size());
  for (int i = 0; i < units; ++i) {
    const game::Team team = i % 2 ? game::Team::Enemy : game::Team::Character;
    auto army = std::make_shared<game::Army>(*table.GetInfoByID(1 + (i / 2) % kinds), team);
    army->Hp() = kLasting;
    game::ArmyVM::Instance().AddModel(army);
  }
  sim->driver().RunFor(6.0);
  return sim;
}

void BM_RenderBattleFrame(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  std::unique_ptr<game::BattleSimulator> sim = Battle(units);
  if (!sim) {
    state.SkipWithError("the battle did not start");
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    state.SkipWithError("no software renderer");
    SDL_FreeSurface(surface);
    return;
  }
  double cpu = 0, backdrop = 0, world = 0;
  render::art::SpanTarget::Attach(renderer, surface);  // as the off-screen path does
  {
    render::SdlRenderer scene(renderer);
    scene.DrawScene();  // fonts opened and labels made once, as in a running window
    for (auto _ : state) {
      const double start = ThreadSeconds();
      scene.DrawScene();
      SDL_RenderPresent(renderer);
      cpu += ThreadSeconds() - start;
    }
    // Where the time goes: the backdrop and the world passes on their own.
    const render::Camera camera = render::Camera::World(kWidth, kHeight);
    for (int i = 0; i < kPassRuns; ++i) {
      const double start = ThreadSeconds();
      scene.DrawBackdrop(kWidth, kHeight);
      const double middle = ThreadSeconds();
      scene.DrawWorld(camera);
      world += ThreadSeconds() - middle;
      backdrop += middle - start;
    }
  }
  render::art::SpanTarget::Detach(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  const double ms = cpu * 1000.0 / static_cast<double>(state.iterations());
  state.counters["units"] = static_cast<double>(game::ArmyVM::Instance().GetModels().size());
  state.counters["frame_cpu_ms"] = ms;
  state.counters["backdrop_ms"] = backdrop * 1000.0 / kPassRuns;
  state.counters["world_ms"] = world * 1000.0 / kPassRuns;
  // The share of a 60 fps frame; the goal is under a quarter (4.2 ms).
  state.counters["of_16.7ms"] = ms / kFrameBudgetMs;
}

}  // namespace

BENCHMARK(BM_RenderBattleFrame)->Arg(200)->Iterations(100)->Unit(benchmark::kMillisecond);
