// Per-frame cost of the engine loop under load: many components with an update hook (against a
// bare loop of as many virtual calls), and many suspended routines resumed every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/async/routine.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/loop/main_loop.h"

namespace {

class Ticker : public engine::Component {
 public:
  int ticks = 0;
  /// The hook called straight, without the loop (for the yardstick over the same objects).
  void CallUpdate() { Update(); }

 protected:
  void Update() override { ++ticks; }
};

engine::Routine EveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_yield engine::NextFrame{};
  }
}

/// The yardstick for the frame below: the same number of virtual calls on separately allocated
/// objects, with nothing around them.
class BareHook {
 public:
  virtual ~BareHook() = default;
  virtual void Update() = 0;
};

class BareTicker final : public BareHook {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

/// A second kind of hook, made and called once outside the timed loop: with a single class below
/// BareHook the compiler turns the loop's virtual calls into inline increments, and the yardstick
/// would no longer make the calls it stands for.
class BareIdle final : public BareHook {
 public:
  void Update() override {}
};

void BareLoopOf1000VirtualCalls(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<BareHook> idle = std::make_unique<BareIdle>();
  benchmark::DoNotOptimize(idle.get());
  idle->Update();
  std::vector<std::unique_ptr<BareHook>> hooks;
  for (int i = 0; i < count; ++i) hooks.push_back(std::make_unique<BareTicker>());
  std::vector<BareHook*> order;
  for (auto& hook : hooks) order.push_back(hook.get());
  benchmark::DoNotOptimize(order.data());
  for (auto _ : state) {
    for (BareHook* hook : order) hook->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BareLoopOf1000VirtualCalls)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same yardstick over the components of the frame below, where they lie in memory.
void BareLoopOver1000Components(benchmark::State& state) {
  engine::MainLoop::Reset();
  const int count = static_cast<int>(state.range(0));
  std::vector<Ticker*> order;
  for (int i = 0; i < count; ++i) order.push_back(engine::GameObject::Create("ticker")->AddComponent<Ticker>());
  benchmark::DoNotOptimize(order.data());
  for (auto _ : state) {
    for (Ticker* ticker : order) ticker->CallUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::MainLoop::Reset();
}
BENCHMARK(BareLoopOver1000Components)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole loop frame (starts, fixed steps, updates, late updates, the scheduler, tweens and the
// end-of-frame flush) with range(0) components that override Update alone.
void FrameWith1000UpdatingComponents(benchmark::State& state) {
  engine::MainLoop::Reset();
  engine::Log::SetEchoToStderr(false);
  engine::HeadlessDriver driver;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("ticker")->AddComponent<Ticker>();
  driver.RunFrames(1);
  const std::uint64_t calls = engine::World::Get().HookCalls();
  for (auto _ : state) driver.RunFrames(1);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["hook_calls"] = static_cast<double>(engine::World::Get().HookCalls() - calls) /
                                 static_cast<double>(state.iterations());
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
