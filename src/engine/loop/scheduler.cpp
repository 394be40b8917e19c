#include "engine/loop/scheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/deadline_heap.h"
#include "engine/loop/time.h"

namespace engine {
namespace {
struct Timer {
  std::uint64_t order = 0;
  std::function<void()> callback;
};

struct Queues {
  std::vector<ScheduledWait> frame, fixed, end_of_frame;
  /// The frame queue's waits for game seconds that cannot be cancelled: nothing can make one due
  /// but the clock, so none is looked at before its deadline.
  DeadlineHeap<ScheduledWait> timed;
  DeadlineHeap<Timer> timers;
  double timer_clock = 0;  // unscaled seconds counted by the frame passes
  std::uint64_t next_timer = 0;
  std::uint64_t next_wait = 0;
  // Emptied buffers of the last passes, kept for their capacity: a pass over many waits then
  // allocates and frees no large block.
  std::vector<ScheduledWait> spare_batch, spare_due;
  std::vector<Timer> spare_timers;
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

bool GameSecondsDue(double deadline) { return Time::GameTime() >= deadline - 1e-9; }

bool Due(const ScheduledWait& w) {
  switch (w.kind) {
    case WaitKind::NextFrame: return Time::FrameCount() > w.frame;
    case WaitKind::GameSeconds: return GameSecondsDue(w.deadline);
    case WaitKind::RealSeconds: return Time::RealtimeSinceStartup() >= w.deadline - 1e-9;
    case WaitKind::Until: return (w.done != nullptr && *w.done) || w.predicate();
    case WaitKind::FixedStep:
    case WaitKind::EndOfFrame: return true;
  }
  return true;
}

bool ByOrder(const ScheduledWait& a, const ScheduledWait& b) { return a.order < b.order; }

void RunTimers() {
  auto& q = Q();
  q.timer_clock += Time::UnscaledDeltaSeconds();
  const double clock = q.timer_clock;
  auto due = [clock](double deadline) { return deadline - 1e-9 <= clock; };
  if (q.timers.Empty() || !due(q.timers.Earliest())) return;
  std::vector<Timer> calls = std::exchange(q.spare_timers, {});
  q.timers.TakeDue(due, calls);
  std::sort(calls.begin(), calls.end(), [](const Timer& a, const Timer& b) { return a.order < b.order; });
  for (Timer& timer : calls) timer.callback();
  calls.clear();
  Q().spare_timers = std::move(calls);
}

/// Lets go of a resumed wait's hold on what it worked on at once when something else still holds
/// it too (it is at hand in memory right after the resumption, where a pass over many waits would
/// fetch it again later). The last hold is let go only after the pass, with the wait, as that can
/// free work that registers new waits.
void LetGo(ScheduledWait& w) {
  if (w.keep.use_count() > 1) w.keep.reset();
}

/// Resumes the waits of `queue` that are due (or cancelled), together with `due`, waits already
/// known to be due, all in the order of registration. The waits that stay are packed in place at
/// the front (a resumed wait is swapped behind them, not freed), ahead of those registered during
/// the pass; the resumed ones are let go after the pass.
void Run(std::vector<ScheduledWait>& queue, std::vector<ScheduledWait>& due, bool conditions_only = false) {
  if (queue.empty() && due.empty()) return;
  std::vector<ScheduledWait> batch = std::exchange(Q().spare_batch, {});
  batch.clear();
  batch.swap(queue);  // waits registered from here on wait in `queue` for the next pass
  std::size_t next_due = 0;
  auto resume_due_before = [&](std::uint64_t order) {
    for (; next_due < due.size() && due[next_due].order < order; ++next_due) {
      due[next_due].resume(false);
      LetGo(due[next_due]);
    }
  };
  std::size_t kept = 0;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    ScheduledWait& w = batch[i];
    resume_due_before(w.order);
    // A pass over the conditions only leaves every other kind of wait for the frame's pass.
    const bool considered = !conditions_only || w.kind == WaitKind::Until;
    if (considered && w.token.IsCancellationRequested()) {
      w.resume(true);
      LetGo(w);
    } else if (considered && Due(w)) {
      w.resume(false);
      LetGo(w);
    } else {
      if (kept != i) std::swap(batch[kept], w);
      ++kept;
    }
  }
  resume_due_before(UINT64_MAX);
  // The resumed waits are let go only now; what freeing them registers comes after the waits
  // registered during the pass.
  batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(kept), batch.end());
  due.clear();
  // Keep the older waits ahead of those registered during this pass.
  for (auto& w : queue) batch.push_back(std::move(w));
  queue.swap(batch);
  batch.clear();
  Q().spare_batch = std::move(batch);
}

void Run(std::vector<ScheduledWait>& queue) {
  std::vector<ScheduledWait> none = std::exchange(Q().spare_due, {});
  Run(queue, none);
  Q().spare_due = std::move(none);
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
  auto& q = Q();
  wait.frame = Time::FrameCount();
  wait.order = q.next_wait++;
  if (wait.kind == WaitKind::GameSeconds && !wait.token.CanBeCanceled()) {
    const double deadline = wait.deadline;
    const std::uint64_t order = wait.order;
    q.timed.Push(deadline, order, std::move(wait));
    return;
  }
  QueueFor(wait.kind).push_back(std::move(wait));
}

void Scheduler::RunFixedStep() { Run(Q().fixed); }
void Scheduler::RunFrame() {
  auto& q = Q();
  std::vector<ScheduledWait> due = std::exchange(q.spare_due, {});
  q.timed.TakeDue(GameSecondsDue, due);
  std::sort(due.begin(), due.end(), ByOrder);
  Run(q.frame, due);
  Q().spare_due = std::move(due);
  RunTimers();
}

void Scheduler::CallAfterUnscaled(double seconds, std::function<void()> callback) {
  auto& q = Q();
  const std::uint64_t order = q.next_timer++;
  q.timers.Push(q.timer_clock + seconds, order, Timer{order, std::move(callback)});
}
void Scheduler::RunEndOfFrame() { Run(Q().end_of_frame); }
void Scheduler::RunConditionWaits() {
  std::vector<ScheduledWait> none = std::exchange(Q().spare_due, {});
  Run(Q().frame, none, true);
  Q().spare_due = std::move(none);
}

std::size_t Scheduler::Count() {
  const auto& q = Q();
  return q.frame.size() + q.timed.Size() + q.fixed.size() + q.end_of_frame.size() + q.timers.Size();
}

void Scheduler::Clear() {
  // Each wait ends as cancelled, so its coroutine runs to its end and frees its frame. A body
  // that goes on after the cancellation may register new waits: those end the same way, for a
  // bounded number of rounds (a body that never stops waiting is cut off and reported).
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds && Count() > 0; ++round) {
    Queues batch;
    std::swap(batch, Q());  // swapped out first: a resumed body may add waits meanwhile
    // The frame's timed waits end in their places among its other waits.
    batch.timed.ForEach([&](ScheduledWait& w) { batch.frame.push_back(std::move(w)); });
    std::sort(batch.frame.begin(), batch.frame.end(), ByOrder);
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
