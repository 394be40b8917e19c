#pragma once
// The process-wide request/reply bus: one answering handler per question.
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/completion_source.h"
#include "engine/async/task.h"
#include "engine/base/delegate.h"
#include "game/common/request_id.h"

namespace game {

/// Request/reply bus keyed by `RequestID`. At most one handler per identifier; it answers by
/// calling the reply it is given. The table lives from first use to the end of the process.
class RequestManager {
 public:
  /// Hands the answer back to the requester.
  using Reply = std::function<void(std::any)>;
  /// A request handler: receives the request's argument (empty when there is none) and the reply.
  using Action = engine::Delegate<void(std::any, Reply)>;

  RequestManager() = delete;

  /// Makes `action` the identifier's handler, replacing any handler already there.
  static void Register(RequestID requestID, Action action);
  /// Removes the identifier's handler, whoever registered it.
  static void UnRegister(RequestID requestID);
  /// Whether the identifier has a handler.
  [[nodiscard]] static bool HasHandler(RequestID requestID);

  /// Asks synchronously. Without a handler, or when the handler returns without replying, gives
  /// the default of `T`. A later reply overwrites an earlier one. The answer must hold a `T`
  /// (`std::bad_any_cast` otherwise); an error thrown by the handler reaches the caller.
  template <class T>
  [[nodiscard]] static T RequestData(RequestID requestID, std::any obj = {}) {
    std::optional<Action> handler = Find(requestID);
    if (!handler) return T{};
    // Shared, so that a handler keeping the reply and calling it after the request ended
    // writes into live storage instead of a finished stack frame.
    auto answer = std::make_shared<std::any>();
    (*handler)(std::move(obj), [answer](std::any value) { *answer = std::move(value); });
    return As<T>(std::move(*answer));
  }

  /// Asks asynchronously. Without a handler the task is complete at once with the default of
  /// `T`. Otherwise the handler is called at once and the task completes at its first reply,
  /// so it is already complete when the handler replied before returning. An error thrown by the
  /// handler, or an answer that is not a `T`, fails the task. There is no time-out.
  template <class T>
  [[nodiscard]] static engine::Task<T> RequestDataAsync(RequestID requestID, std::any obj = {}) {
    std::optional<Action> handler = Find(requestID);
    if (!handler) return engine::FromResult(T{});
    engine::TaskCompletionSource<T> source;
    try {
      (*handler)(std::move(obj), [source](std::any value) mutable {
        try {
          source.TrySetResult(As<T>(std::move(value)));
        } catch (...) {
          source.TrySetException(std::current_exception());
        }
      });
    } catch (...) {
      source.TrySetException(std::current_exception());
    }
    return source.GetTask();
  }

  /// Forgets every handler (tests and tools only; the game never clears the bus).
  static void Reset();

 private:
  // A copy of the handler, so that it survives being replaced while it runs.
  static std::optional<Action> Find(RequestID requestID);

  template <class T>
  static T As(std::any value) {
    if constexpr (std::is_same_v<T, std::any>) {
      return value;
    } else {
      if (!value.has_value()) return T{};
      return std::any_cast<T>(std::move(value));
    }
  }
};

}  // namespace game
