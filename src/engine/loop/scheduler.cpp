#include "engine/loop/scheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/time.h"

namespace engine {
namespace {
struct Timer {
  double deadline = 0;
  std::uint64_t order = 0;
  std::function<void()> callback;
};
/// Heap order: the earliest deadline on top, the older call first among equal ones.
bool Later(const Timer& a, const Timer& b) {
  return a.deadline != b.deadline ? a.deadline > b.deadline : a.order > b.order;
}

struct Queues {
  std::vector<ScheduledWait> frame, fixed, end_of_frame;
  std::vector<Timer> timers;  // a heap by `Later`
  double timer_clock = 0;     // unscaled seconds counted by the frame passes
  std::uint64_t next_timer = 0;
  // Emptied buffers of the last passes, kept for their capacity: a pass over many waits then
  // allocates and frees no large block.
  std::vector<ScheduledWait> spare_batch, spare_still;
  std::vector<Timer> spare_due;
};
Queues& Q() {
  static Queues q;
  return q;
}

std::vector<ScheduledWait>& QueueFor(WaitKind kind) {
  switch (kind) {
    case WaitKind::FixedStep: return Q().fixed;
    case WaitKind::EndOfFrame: return Q().end_of_frame;
    default: return Q().frame;
  }
}

bool Due(const ScheduledWait& w) {
  switch (w.kind) {
    case WaitKind::NextFrame: return Time::FrameCount() > w.frame;
    case WaitKind::GameSeconds: return Time::GameTime() >= w.deadline - 1e-9;
    case WaitKind::RealSeconds: return Time::RealtimeSinceStartup() >= w.deadline - 1e-9;
    case WaitKind::Until: return (w.done != nullptr && *w.done) || w.predicate();
    case WaitKind::FixedStep:
    case WaitKind::EndOfFrame: return true;
  }
  return true;
}

void RunTimers() {
  auto& q = Q();
  q.timer_clock += Time::UnscaledDeltaSeconds();
  if (q.timers.empty() || q.timers.front().deadline - 1e-9 > q.timer_clock) return;
  std::vector<Timer> due = std::exchange(q.spare_due, {});
  while (!q.timers.empty() && q.timers.front().deadline - 1e-9 <= q.timer_clock) {
    std::pop_heap(q.timers.begin(), q.timers.end(), Later);
    due.push_back(std::move(q.timers.back()));
    q.timers.pop_back();
  }
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.order < b.order; });
  for (Timer& timer : due) timer.callback();
  due.clear();
  Q().spare_due = std::move(due);
}

/// Lets go of a resumed wait's hold on what it worked on at once when something else still holds
/// it too (it is at hand in memory right after the resumption, where a pass over many waits would
/// fetch it again later). The last hold is let go only after the pass, with the wait, as that can
/// free work that registers new waits.
void LetGo(ScheduledWait& w) {
  if (w.keep.use_count() > 1) w.keep.reset();
}

void Run(std::vector<ScheduledWait>& queue, bool conditions_only = false) {
  if (queue.empty()) return;
  std::vector<ScheduledWait> batch = std::exchange(Q().spare_batch, {});
  batch.clear();
  batch.swap(queue);
  std::vector<ScheduledWait> still = std::exchange(Q().spare_still, {});
  still.clear();
  still.reserve(batch.size());
  for (auto& w : batch) {
    // A pass over the conditions only leaves every other kind of wait for the frame's pass.
    const bool considered = !conditions_only || w.kind == WaitKind::Until;
    if (considered && w.token.IsCancellationRequested()) {
      w.resume(true);
      LetGo(w);
    } else if (considered && Due(w)) {
      w.resume(false);
      LetGo(w);
    } else {
      still.push_back(std::move(w));
    }
  }
  // Keep the older waits ahead of those registered during this pass.
  for (auto& w : queue) still.push_back(std::move(w));
  queue.swap(still);
  still.clear();
  batch.clear();  // the resumed waits are let go only now, after the queue is whole again
  Q().spare_batch = std::move(batch);
  Q().spare_still = std::move(still);
}
}  // namespace

ScheduledWait Scheduler::Make(WaitKind kind, double seconds, std::function<void(bool)> resume,
                              CancellationToken token) {
  ScheduledWait w;
  w.kind = kind;
  if (kind == WaitKind::GameSeconds) w.deadline = Time::GameTime() + seconds;
  if (kind == WaitKind::RealSeconds) w.deadline = Time::RealtimeSinceStartup() + seconds;
  w.resume = std::move(resume);
  w.token = std::move(token);
  return w;
}

void Scheduler::Add(ScheduledWait wait) {
  wait.frame = Time::FrameCount();
  QueueFor(wait.kind).push_back(std::move(wait));
}

void Scheduler::RunFixedStep() { Run(Q().fixed); }
void Scheduler::RunFrame() {
  Run(Q().frame);
  RunTimers();
}

void Scheduler::CallAfterUnscaled(double seconds, std::function<void()> callback) {
  auto& q = Q();
  q.timers.push_back(Timer{q.timer_clock + seconds, q.next_timer++, std::move(callback)});
  std::push_heap(q.timers.begin(), q.timers.end(), Later);
}
void Scheduler::RunEndOfFrame() { Run(Q().end_of_frame); }
void Scheduler::RunConditionWaits() { Run(Q().frame, true); }

std::size_t Scheduler::Count() {
  return Q().frame.size() + Q().fixed.size() + Q().end_of_frame.size() + Q().timers.size();
}

void Scheduler::Clear() {
  // Each wait ends as cancelled, so its coroutine runs to its end and frees its frame. A body
  // that goes on after the cancellation may register new waits: those end the same way, for a
  // bounded number of rounds (a body that never stops waiting is cut off and reported).
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds && Count() > 0; ++round) {
    Queues batch;
    std::swap(batch, Q());  // swapped out first: a resumed body may add waits meanwhile
    for (auto* queue : {&batch.fixed, &batch.frame, &batch.end_of_frame}) {
      for (auto& w : *queue) {
        if (w.resume) w.resume(true);
      }
    }
  }
  if (Count() > 0) {
    Log::Error("Scheduler::Clear: " + std::to_string(Count()) + " waits still registered after cancelling every wait " +
               std::to_string(kMaxRounds) + " times; dropped");
    Queues old;
    std::swap(old, Q());
  }
}

}  // namespace engine
