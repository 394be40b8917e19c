// Per-frame cost of the engine loop under load: many components with an update hook, and many
// suspended routines resumed every frame.
#include <benchmark/benchmark.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_loop.h"
#include "engine/routine.h"

namespace {

class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

engine::Routine EveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_yield engine::NextFrame{};
  }
}

void FrameWith1000UpdatingComponents(benchmark::State& state) {
  engine::MainLoop::Reset();
  engine::Log::SetEchoToStderr(false);
  engine::HeadlessDriver driver;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("ticker")->AddComponent<Ticker>();
  driver.RunFrames(1);
  for (auto _ : state) driver.RunFrames(1);
  state.SetItemsProcessed(state.iterations() * count);
  engine::MainLoop::Reset();
}
BENCHMARK(FrameWith1000UpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FrameWith1000SuspendedRoutines(benchmark::State& state) {
  engine::MainLoop::Reset();
  engine::Log::SetEchoToStderr(false);
  engine::HeadlessDriver driver;
  const int count = static_cast<int>(state.range(0));
  int resumed = 0;
  auto* host = engine::GameObject::Create("host")->AddComponent<Ticker>();
  for (int i = 0; i < count; ++i) host->StartCoroutine(EveryFrame(&resumed));
  driver.RunFrames(1);
  for (auto _ : state) driver.RunFrames(1);
  state.SetItemsProcessed(state.iterations() * count);
  engine::MainLoop::Reset();
}
BENCHMARK(FrameWith1000SuspendedRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
