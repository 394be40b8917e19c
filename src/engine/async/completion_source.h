/*
 * Lets coroutines wait for a value or an error that other code supplies later. The source and its
 * tasks share one State: a task that finds it unfinished parks its coroutine handle there, and the
 * first TrySet call stores the outcome and resumes the parked handles before it returns. Later
 * TrySet calls change nothing and return false.
 */
#pragma once
// A task completed from outside: by a callback, an event or a test.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
  struct State {
    std::optional<Stored> value;
    std::exception_ptr error;
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;
  };

 public:
  /// A task that completes when the source does (at once when it already has).
  [[nodiscard]] Task<T> GetTask() const { return Await(state_); }
  [[nodiscard]] bool IsDone() const { return state_->done; }

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  bool TrySetResult(U value) {
    if (state_->done) return false;
    state_->value.emplace(std::move(value));
    return Complete();
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  bool TrySetResult() {
    if (state_->done) return false;
    state_->value.emplace(true);
    return Complete();
  }
  bool TrySetException(std::exception_ptr error) {
    if (state_->done) return false;
    state_->error = std::move(error);
    return Complete();
  }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

 private:
  struct Awaiter {
    std::shared_ptr<State> s;
    bool await_ready() const noexcept { return s->done; }
    void await_suspend(std::coroutine_handle<> h) { s->waiters.push_back(h); }
    T await_resume() {
      // The error is checked first, because after TrySetException() value is empty and must not be
      // read.
      if (s->error) std::rethrow_exception(s->error);
      if constexpr (!std::is_void_v<T>) return *s->value;
    }
  };
  // Static and handed its own pointer, so the state outlives the source while a task still waits.
  static Task<T> Await(std::shared_ptr<State> s) {
    Awaiter awaiter{std::move(s)};  // named: g++ 12 destroys an awaited aggregate temporary twice
    if constexpr (std::is_void_v<T>) co_await awaiter;
    else co_return co_await awaiter;
  }
  bool Complete() {
    state_->done = true;
    // Moved out before resuming, so a resumed waiter that destroys the source leaves this loop
    // running on a local list. With done already set, a waiter that awaits the source again passes
    // straight through.
    auto waiters = std::move(state_->waiters);
    for (auto h : waiters) h.resume();
    return true;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
