#pragma once
// A multicast callback: handlers are called in the order they were added. The same handler
// may be added twice and is then called twice; removing takes out its last registration.
// Handler identity is that of engine::Delegate (owner and operation), so a freshly built
// handler with the same owner and operation removes a subscription.
#include <algorithm>
#include <vector>

#include "engine/delegate.h"

namespace zunbo {

template <class... Args>
class Action {
 public:
  using Handler = engine::Delegate<void(Args...)>;

  /// Adds a handler at the end.
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  /// Removes the last registration equal to `handler`; false when there is none.
  bool Remove(const Handler& handler) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it == handlers_.rend()) return false;
    handlers_.erase(std::next(it).base());
    return true;
  }
  Action& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
  Action& operator-=(const Handler& handler) { Remove(handler); return *this; }
  /// Drops every handler.
  void Clear() { handlers_.clear(); }

  /// Calls every handler; handlers added or removed meanwhile take effect on the next call.
  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& h : snapshot) h(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  [[nodiscard]] bool Empty() const { return handlers_.empty(); }
  [[nodiscard]] std::size_t Count() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace zunbo
