// Cost of the foundation's hot paths: an event emitted to many handlers and an observable value
// changing under several callbacks.
#include <benchmark/benchmark.h>

#include <any>
#include <vector>

#include "game/common/event_manager.h"
#include "game/common/team.h"
#include "game/model/bindable.h"
#include "game/model/bindable_anti_cheat.h"

namespace {

struct Counter {
  long long calls = 0;
  void OnEvent(std::any) { ++calls; }
  void OnValue(int) { ++calls; }
};

// Emit to 100 subscribed handlers, without and with a payload (range(0) = 1: a `Team`).
void BM_EmitTo100Handlers(benchmark::State& state) {
  game::EventManager::Reset();
  std::vector<Counter> counters(100);
  for (auto& c : counters)
    game::EventManager::Resgister(game::EventID::OnStopGame, game::EventManager::Action(&c, &Counter::OnEvent));
  const std::any payload = state.range(0) ? std::any(game::Team::Enemy) : std::any();
  for (auto _ : state) game::EventManager::Emit(game::EventID::OnStopGame, payload);
  benchmark::DoNotOptimize(counters.front().calls);
  state.SetItemsProcessed(state.iterations() * 100);
  game::EventManager::Reset();
}
BENCHMARK(BM_EmitTo100Handlers)->Arg(0)->Arg(1);

// One change of a value with 10 bound callbacks (and no widgets).
template <class B>
void BM_BindableChangeWith10Callbacks(benchmark::State& state) {
  B value(0);
  std::vector<Counter> counters(10);
  for (auto& c : counters) value.OnBind(engine::Delegate<void(int)>(&c, &Counter::OnValue));
  int next = 0;
  for (auto _ : state) value = ++next;  // always a different value, so always a change
  benchmark::DoNotOptimize(counters.front().calls);
}
BENCHMARK(BM_BindableChangeWith10Callbacks<game::Bindable<int>>);
BENCHMARK(BM_BindableChangeWith10Callbacks<game::BindableAntiCheat<int>>);

}  // namespace
