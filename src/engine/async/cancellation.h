#pragma once
// Cooperative cancellation: a source cancels, tokens observe. Awaits that see a cancelled
// token end with OperationCanceledException instead of resuming the body.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class OperationCanceledException : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override { return "The operation was canceled."; }
};

struct CancellationState {
  bool cancelled = false;
  std::vector<std::function<void()>> callbacks;
};

class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<CancellationState> s) : state_(std::move(s)) {}
  /// A token that is never cancelled.
  static CancellationToken None() { return {}; }
  [[nodiscard]] bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  [[nodiscard]] bool CanBeCanceled() const { return static_cast<bool>(state_); }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }
  /// Runs the callback on cancellation (at once when already cancelled).
  void Register(std::function<void()> callback) const {
    if (!state_) return;
    if (state_->cancelled) callback();
    else state_->callbacks.push_back(std::move(callback));
  }

 private:
  std::shared_ptr<CancellationState> state_;
};

class CancellationTokenSource {
 public:
  [[nodiscard]] CancellationToken Token() const { return CancellationToken(state_); }
  [[nodiscard]] bool IsCancellationRequested() const { return state_->cancelled; }
  void Cancel() {
    if (state_->cancelled) return;
    state_->cancelled = true;
    auto callbacks = std::move(state_->callbacks);
    for (auto& cb : callbacks) cb();
  }

 private:
  std::shared_ptr<CancellationState> state_ = std::make_shared<CancellationState>();
};

}  // namespace engine
