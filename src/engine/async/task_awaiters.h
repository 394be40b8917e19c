#pragma once
// Awaitable waits for tasks, resumed by the main loop: delays in game or real time,
// the next frame, the next physics step, and waiting until or while a predicate holds.
// A cancelled token ends the wait with OperationCanceledException.
#include <functional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/loop/scheduler.h"

namespace engine {

class WaitAwaiter {
 public:
  WaitAwaiter(WaitKind kind, double seconds, std::function<bool()> predicate, CancellationToken token)
      : kind_(kind), seconds_(seconds), predicate_(std::move(predicate)), token_(std::move(token)) {}

  bool await_ready() {
    if (token_.IsCancellationRequested()) return cancelled_ = true;
    return kind_ == WaitKind::Until && predicate_();
  }
  void await_suspend(std::coroutine_handle<> h) {
    auto wait = Scheduler::Make(
        kind_, seconds_,
        [this, h](bool cancelled) {
          cancelled_ = cancelled;
          h.resume();
        },
        token_);
    wait.predicate = predicate_;
    Scheduler::Add(std::move(wait));
  }
  void await_resume() const {
    if (cancelled_) throw OperationCanceledException();
  }

 private:
  WaitKind kind_;
  double seconds_;
  std::function<bool()> predicate_;
  CancellationToken token_;
  bool cancelled_ = false;
};

enum class DelayType { DeltaTime, Realtime };

/// Waits the given seconds of game time (scaled) or of real time.
inline WaitAwaiter Delay(double seconds, DelayType type = DelayType::DeltaTime, CancellationToken token = {}) {
  return WaitAwaiter(type == DelayType::Realtime ? WaitKind::RealSeconds : WaitKind::GameSeconds, seconds, {},
                     std::move(token));
}
inline WaitAwaiter Delay(double seconds, CancellationToken token) {
  return Delay(seconds, DelayType::DeltaTime, std::move(token));
}
inline WaitAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
  return Delay(seconds, DelayType::Realtime, std::move(token));
}
inline WaitAwaiter NextFrameAsync(CancellationToken token = {}) {
  return WaitAwaiter(WaitKind::NextFrame, 0, {}, std::move(token));
}
inline WaitAwaiter FixedStepAsync(CancellationToken token = {}) {
  return WaitAwaiter(WaitKind::FixedStep, 0, {}, std::move(token));
}
/// Checked at once, then once a frame.
inline WaitAwaiter WaitUntilAsync(std::function<bool()> predicate, CancellationToken token = {}) {
  return WaitAwaiter(WaitKind::Until, 0, std::move(predicate), std::move(token));
}
inline WaitAwaiter WaitWhileAsync(std::function<bool()> predicate, CancellationToken token = {}) {
  return WaitUntilAsync([p = std::move(predicate)] { return !p(); }, std::move(token));
}

}  // namespace engine
