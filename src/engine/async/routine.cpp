#include "engine/async/routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/loop/scheduler.h"

namespace engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Component* owner = nullptr;
  std::vector<Routine> stack;  // the running routine on top, the routines waiting on it below
  bool stopped = false;
  bool running = false;
  bool listed = false;  // held in its owner's list of the registry, at `slot`
  std::size_t slot = 0;
};

namespace {
using StatePtr = std::shared_ptr<RoutineState>;

std::unordered_map<Component*, std::vector<StatePtr>>& Registry() {
  static std::unordered_map<Component*, std::vector<StatePtr>> registry;
  return registry;
}

// Takes the routine out of its owner's list in constant time: the last routine of the list takes
// its place (the order of a list means nothing).
void Unregister(const StatePtr& s) {
  if (!s->listed) return;
  s->listed = false;
  auto& reg = Registry();
  auto it = reg.find(s->owner);
  if (it == reg.end()) return;
  auto& list = it->second;
  // A copy, not a reference: `s` may be an element of the list, which the call below changes.
  const StatePtr keep = s;  // NOLINT(performance-unnecessary-copy-initialization)
  if (keep->slot + 1 < list.size()) {
    list[keep->slot] = std::move(list.back());
    list[keep->slot]->slot = keep->slot;
  }
  list.pop_back();
  if (list.empty()) reg.erase(it);
}

void Finish(const StatePtr& s) {
  s->stopped = true;
  s->stack.clear();
  Unregister(s);
}

void Step(const StatePtr& s);

/// Steps a routine on from a plain wait; a wait that ends cancelled (the loop's reset) does not.
void ResumePlain(void* target, bool cancelled) {
  auto* state = static_cast<RoutineState*>(target);
  if (!cancelled && !state->stopped) Step(state->shared_from_this());
}

void Schedule(const StatePtr& s, WaitKind kind, double seconds, std::function<bool()> predicate = {}) {
  if (!predicate && (kind == WaitKind::NextFrame || kind == WaitKind::FixedStep || kind == WaitKind::EndOfFrame)) {
    Scheduler::AddPlain(kind, ResumePlain, s);
    return;
  }
  // A wait that ends cancelled (the loop's reset) does not step the routine on.
  // The wait holds the state; the callback names it by pointer, which needs no allocation.
  RoutineState* state = s.get();
  auto wait = Scheduler::Make(kind, seconds, [state](bool cancelled) {
    if (!cancelled && !state->stopped) Step(state->shared_from_this());
  });
  wait.keep = s;
  // A stopped routine's condition is never asked again: it may read what its owner has freed.
  if (predicate) {
    wait.predicate = std::move(predicate);
    wait.done = &state->stopped;
  }
  Scheduler::Add(std::move(wait));
}

// Runs the routine on top of the stack until it waits, finishing nested routines on the way.
void Step(const StatePtr& s) {
  for (;;) {
    if (s->stopped) return;
    Routine& top = s->stack.back();
    auto handle = top.Handle();
    s->running = true;
    handle.resume();
    s->running = false;
    if (s->stopped) {  // the body stopped its own routine
      s->stack.clear();
      return;
    }
    auto& promise = handle.promise();
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
      } catch (...) {
        Log::Error("Routine failed with an unknown error");
      }
      Finish(s);
      return;
    }
    if (handle.done()) {
      s->stack.pop_back();
      if (s->stack.empty()) {
        Finish(s);
        return;
      }
      continue;  // the waiting routine goes on at once
    }
    if (promise.nested) {
      Routine inner = std::move(*promise.nested);
      promise.nested.reset();
      if (inner.Valid()) s->stack.push_back(std::move(inner));
      continue;
    }
    auto& wait = promise.pending;
    if (auto* until = std::get_if<WaitUntil>(&wait)) {
      if (until->predicate()) continue;
      Schedule(s, WaitKind::Until, 0, until->predicate);
    } else if (auto* whilst = std::get_if<WaitWhile>(&wait)) {
      if (!whilst->predicate()) continue;
      auto pred = whilst->predicate;
      Schedule(s, WaitKind::Until, 0, [pred] { return !pred(); });
    } else if (auto* sec = std::get_if<WaitForSeconds>(&wait)) {
      Schedule(s, WaitKind::GameSeconds, sec->seconds);
    } else if (auto* real = std::get_if<WaitForSecondsRealtime>(&wait)) {
      Schedule(s, WaitKind::RealSeconds, real->seconds);
    } else if (std::holds_alternative<WaitForFixedUpdate>(wait)) {
      Schedule(s, WaitKind::FixedStep, 0);
    } else if (std::holds_alternative<WaitForEndOfFrame>(wait)) {
      Schedule(s, WaitKind::EndOfFrame, 0);
    } else {
      Schedule(s, WaitKind::NextFrame, 0);
    }
    return;
  }
}
}  // namespace

bool Coroutine::Running() const {
  auto s = state_.lock();
  return s && !s->stopped;
}

Coroutine RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto s = std::make_shared<RoutineState>();
  s->owner = owner;
  s->stack.push_back(std::move(routine));
  auto& list = Registry()[owner];
  s->slot = list.size();
  s->listed = true;
  list.push_back(s);
  Step(s);
  return Coroutine(s);
}

void RoutineRunner::Stop(const Coroutine& handle) {
  auto s = handle.State();
  if (!s || s->stopped) return;
  s->stopped = true;
  // A routine cannot be destroyed while its own body runs; Step clears it once the body yields.
  if (!s->running) s->stack.clear();
  Unregister(s);
}

void RoutineRunner::StopAll(Component* owner) {
  auto& reg = Registry();
  auto it = reg.find(owner);
  if (it == reg.end()) return;
  auto list = std::move(it->second);
  reg.erase(it);
  for (auto& s : list) {
    s->listed = false;
    s->stopped = true;
    if (!s->running) s->stack.clear();
  }
}

std::size_t RoutineRunner::Count() {
  std::size_t n = 0;
  for (auto& [owner, list] : Registry()) n += list.size();
  return n;
}

void RoutineRunner::Clear() {
  auto reg = std::move(Registry());
  Registry().clear();
  for (auto& [owner, list] : reg)
    for (auto& s : list) {
      s->listed = false;
      s->stopped = true;
      if (!s->running) s->stack.clear();
    }
}

}  // namespace engine
