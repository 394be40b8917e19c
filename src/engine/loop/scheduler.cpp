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

/// The waits of one phase: full ones and plain ones, each in the order of registration.
struct Queue {
  std::vector<ScheduledWait> full;
  std::vector<PlainWait> plain;
  /// The frame queue's plain waits are for the next frame; the others' are due at every pass.
  bool plain_waits_for_next_frame = false;
  [[nodiscard]] std::size_t Size() const { return full.size() + plain.size(); }
};

struct Queues {
  Queue frame{{}, {}, true}, fixed, end_of_frame;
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
  std::vector<PlainWait> spare_plain;
  std::vector<Timer> spare_timers;
};
Queues& Q() {
  static Queues q;
  return q;
}

Queue& QueueFor(WaitKind kind) {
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
template <class Wait>
void LetGo(Wait& w) {
  if (w.keep.use_count() > 1) w.keep.reset();
}

/// One pass over a queue: resumes its waits that are due (or cancelled), together with `due`,
/// waits already known to be due, all in the order of registration. The waits that stay are
/// packed in place at the front (a resumed one is swapped behind them, not freed), ahead of those
/// registered during the pass; the resumed ones are let go after the pass.
class Pass {
 public:
  Pass(Queue& queue, std::vector<ScheduledWait>& due, bool conditions_only)
      : queue_(queue), due_(due), conditions_only_(conditions_only) {
    full_ = std::exchange(Q().spare_batch, {});
    plain_ = std::exchange(Q().spare_plain, {});
    full_.clear();
    plain_.clear();
    full_.swap(queue.full);  // waits registered from here on wait in the queue for the next pass
    plain_.swap(queue.plain);
  }

  void Run() {
    constexpr std::uint64_t kNone = UINT64_MAX;
    for (;;) {
      const std::uint64_t full = next_full_ < full_.size() ? full_[next_full_].order : kNone;
      const std::uint64_t plain = next_plain_ < plain_.size() ? plain_[next_plain_].order : kNone;
      const std::uint64_t due = next_due_ < due_.size() ? due_[next_due_].order : kNone;
      if (full == kNone && plain == kNone && due == kNone) break;
      if (due < full && due < plain) {
        due_[next_due_].resume(false);
        LetGo(due_[next_due_++]);
      } else if (plain < full) {
        StepPlain();
      } else {
        StepFull();
      }
    }
  }

  /// Lets the resumed waits go and puts the queue back together.
  void Finish() {
    // What freeing the resumed waits registers comes after the waits registered during the pass.
    full_.erase(full_.begin() + static_cast<std::ptrdiff_t>(kept_full_), full_.end());
    plain_.erase(plain_.begin() + static_cast<std::ptrdiff_t>(kept_plain_), plain_.end());
    due_.clear();
    // Keep the older waits ahead of those registered during this pass.
    for (auto& w : queue_.full) full_.push_back(std::move(w));
    for (auto& w : queue_.plain) plain_.push_back(std::move(w));
    queue_.full.swap(full_);
    queue_.plain.swap(plain_);
    full_.clear();
    plain_.clear();
    Q().spare_batch = std::move(full_);
    Q().spare_plain = std::move(plain_);
  }

 private:
  void StepFull() {
    ScheduledWait& w = full_[next_full_];
    // A pass over the conditions only leaves every other kind of wait for the frame's pass.
    const bool considered = !conditions_only_ || w.kind == WaitKind::Until;
    if (considered && w.token.IsCancellationRequested()) {
      w.resume(true);
      LetGo(w);
    } else if (considered && Due(w)) {
      w.resume(false);
      LetGo(w);
    } else {
      if (kept_full_ != next_full_) std::swap(full_[kept_full_], w);
      ++kept_full_;
    }
    ++next_full_;
  }

  void StepPlain() {
    PlainWait& w = plain_[next_plain_];
    // Only the frame queue's plain waits (for the next frame) can be early.
    if (!conditions_only_ && (!queue_.plain_waits_for_next_frame || Time::FrameCount() > w.frame)) {
      w.resume(w.keep.get(), false);
      LetGo(w);
    } else {
      if (kept_plain_ != next_plain_) std::swap(plain_[kept_plain_], w);
      ++kept_plain_;
    }
    ++next_plain_;
  }

  Queue& queue_;
  std::vector<ScheduledWait>& due_;
  bool conditions_only_;
  std::vector<ScheduledWait> full_;
  std::vector<PlainWait> plain_;
  std::size_t next_full_ = 0, next_plain_ = 0, next_due_ = 0, kept_full_ = 0, kept_plain_ = 0;
};

void Run(Queue& queue, std::vector<ScheduledWait>& due, bool conditions_only = false) {
  if (queue.Size() == 0 && due.empty()) return;
  Pass pass(queue, due, conditions_only);
  pass.Run();
  pass.Finish();
}

/// A pass with no waits known to be due beforehand.
void Run(Queue& queue, bool conditions_only = false) {
  std::vector<ScheduledWait> none;  // empty: it never allocates
  Run(queue, none, conditions_only);
}

/// A plain wait as a full one, for the rare walk over every wait of a queue.
ScheduledWait Widen(PlainWait& w) {
  ScheduledWait full;
  full.order = w.order;
  full.resume = [resume = w.resume, target = w.keep.get()](bool cancelled) { resume(target, cancelled); };
  full.keep = std::move(w.keep);
  return full;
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
  QueueFor(wait.kind).full.push_back(std::move(wait));
}

void Scheduler::AddPlain(WaitKind kind, PlainWait::Resume resume, std::shared_ptr<void> keep) {
  auto& q = Q();
  if (kind != WaitKind::NextFrame && kind != WaitKind::FixedStep && kind != WaitKind::EndOfFrame) {
    // Any other wait has more to check than its frame: it waits as a full one.
    ScheduledWait wait = Make(kind, 0, [resume, target = keep.get()](bool cancelled) { resume(target, cancelled); });
    wait.keep = std::move(keep);
    Add(std::move(wait));
    return;
  }
  QueueFor(kind).plain.push_back(PlainWait{q.next_wait++, Time::FrameCount(), resume, std::move(keep)});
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
void Scheduler::RunConditionWaits() { Run(Q().frame, true); }

std::size_t Scheduler::Count() {
  const auto& q = Q();
  return q.frame.Size() + q.timed.Size() + q.fixed.Size() + q.end_of_frame.Size() + q.timers.Size();
}

void Scheduler::Clear() {
  // Each wait ends as cancelled, so its coroutine runs to its end and frees its frame. A body
  // that goes on after the cancellation may register new waits: those end the same way, for a
  // bounded number of rounds (a body that never stops waiting is cut off and reported).
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds && Count() > 0; ++round) {
    Queues batch;
    std::swap(batch, Q());  // swapped out first: a resumed body may add waits meanwhile
    // The order of registration goes on counting: a pass this reset interrupted puts its waits
    // back ahead of those registered since.
    Q().next_wait = batch.next_wait;
    // The frame's timed waits and each queue's plain ones end in their places among its waits.
    batch.timed.ForEach([&](ScheduledWait& w) { batch.frame.full.push_back(std::move(w)); });
    for (auto* queue : {&batch.fixed, &batch.frame, &batch.end_of_frame}) {
      for (auto& w : queue->plain) queue->full.push_back(Widen(w));
      std::sort(queue->full.begin(), queue->full.end(), ByOrder);
      for (auto& w : queue->full) {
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
