#pragma once
// Timed routines: coroutines started on a component that yield waits (next frame, fixed step,
// end of frame, game or real seconds, wait-until/while, another routine run to its end).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class Routine;

// The waits have constructors on purpose: g++ 12 destroys an aggregate temporary built inside a
// co_yield expression twice, which corrupts a predicate's captures. A lambda that captures by
// value must still be bound to a named local before it is yielded (a test checks the sources).
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
/// Game time, scaled by the time scale.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
};
/// Real time, independent of the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
};
/// Checked at once and then once a frame.
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {}
  std::function<bool()> predicate;
};

using YieldInstruction = std::variant<NextFrame, WaitForFixedUpdate, WaitForEndOfFrame, WaitForSeconds,
                                      WaitForSecondsRealtime, WaitUntil, WaitWhile>;

/// A routine body: `Routine Blink() { for (;;) { ...; co_yield WaitForSeconds{0.5}; } }`.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    YieldInstruction pending = NextFrame{};
    std::unique_ptr<Routine> nested;  // set when the body yields another routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class W>
    std::suspend_always yield_value(W wait) {
      pending = std::move(wait);
      return {};
    }
    std::suspend_always yield_value(Routine&& inner);
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool Done() const { return !handle_ || handle_.done(); }
  [[nodiscard]] std::coroutine_handle<promise_type> Handle() const { return handle_; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& inner) {
  nested = std::make_unique<Routine>(std::move(inner));
  return {};
}

class Component;
struct RoutineState;

/// Handle of a started routine; empty when nothing was started. Stopping through a stale handle is harmless.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  [[nodiscard]] bool Running() const;
  explicit operator bool() const { return !state_.expired(); }
  [[nodiscard]] std::shared_ptr<RoutineState> State() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

/// Runs routines: starts them, resumes them when their wait ends, stops them.
class RoutineRunner {
 public:
  /// Starts a routine owned by a component (may be null for process-wide routines);
  /// the body runs at once up to its first wait.
  static Coroutine Start(Component* owner, Routine routine);
  static void Stop(const Coroutine& handle);
  static void StopAll(Component* owner);
  [[nodiscard]] static std::size_t Count();
  static void Clear();
};

}  // namespace engine
