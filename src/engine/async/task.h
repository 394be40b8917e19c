#pragma once
// Task<T>: an asynchronous operation as a C++20 coroutine. A task starts at once and runs
// until its first suspension (so one that never suspends is complete when returned), resumes
// on the main loop, keeps its value or its error and hands either to whoever co_awaits it.
// Move-only; dropping an unfinished task lets it run on and free itself when it ends.
#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/base/assert.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

/// Logs an error that escaped a task nobody awaits (cancellation is not an error).
void ReportUnobservedTaskError(const std::exception_ptr& error);

class TaskPromiseBase {
 public:
  TaskPromiseBase() noexcept { live_frames.fetch_add(1, std::memory_order_relaxed); }
  ~TaskPromiseBase() { live_frames.fetch_sub(1, std::memory_order_relaxed); }
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

  /// Task frames created and not yet destroyed, over the whole process.
  static inline std::atomic<long> live_frames{0};

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto& p = h.promise();
      p.done_ = true;
      std::coroutine_handle<> next = p.continuation_ ? p.continuation_ : std::noop_coroutine();
      if (p.detached_) {
        ReportUnobservedTaskError(p.error_);
        h.destroy();
      }
      return next;
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error_ = std::current_exception(); }

  bool done_ = false;
  bool detached_ = false;
  std::coroutine_handle<> continuation_;
  std::exception_ptr error_;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    value_.emplace(std::forward<U>(v));
  }
  std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  Task<void> get_return_object();
  void return_void() {}
};

bool IsCancellation(const std::exception_ptr& error);

}  // namespace detail

/// How many task frames exist right now: a frame that is never destroyed is a leak.
[[nodiscard]] inline long LiveTaskFrames() { return detail::TaskPromiseBase::live_frames.load(); }

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;  // one owner of the result
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  [[nodiscard]] bool Valid() const { return static_cast<bool>(h_); }
  [[nodiscard]] bool IsDone() const { return h_ && h_.promise().done_; }
  [[nodiscard]] bool IsFaulted() const { return IsDone() && h_.promise().error_ && !IsCanceled(); }
  [[nodiscard]] bool IsCanceled() const { return IsDone() && detail::IsCancellation(h_.promise().error_); }
  [[nodiscard]] bool IsCompletedSuccessfully() const { return IsDone() && !h_.promise().error_; }
  /// The error of a finished task, or null.
  [[nodiscard]] std::exception_ptr Error() const { return IsDone() ? h_.promise().error_ : nullptr; }

  /// The value of a finished task; rethrows its error.
  decltype(auto) Result() const {
    LANEWAR_ASSERT(IsDone(), "Result() of a task that has not finished");
    if (h_.promise().error_) std::rethrow_exception(h_.promise().error_);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*h_.promise().value_);
  }

  /// Lets the task run on unobserved; an error that escapes it is logged, not lost.
  void Forget() {
    if (!h_) return;
    if (h_.promise().done_) {
      detail::ReportUnobservedTaskError(h_.promise().error_);
      h_.destroy();
    } else {
      h_.promise().detached_ = true;
    }
    h_ = {};
  }

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.promise().done_; }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { h.promise().continuation_ = awaiting; }
    T await_resume() {
      if (!h) {
        if constexpr (std::is_void_v<T>) return;
        else return T{};
      }
      if (h.promise().error_) std::rethrow_exception(h.promise().error_);
      if constexpr (!std::is_void_v<T>) return std::move(*h.promise().value_);
    }
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }

 private:
  void Release() {
    if (!h_) return;
    if (h_.promise().done_) h_.destroy();
    else h_.promise().detached_ = true;  // frees itself at its end; its error is logged then
    h_ = {};
  }
  Handle h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

/// A task that is already complete with a value.
template <class T>
Task<T> FromResult(T value) {
  co_return value;
}
inline Task<> CompletedTask() { co_return; }

}  // namespace engine
