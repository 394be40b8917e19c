#pragma once
// An ordered list of handlers with owner-and-operation identity (engine::Delegate), raised on a
// snapshot. Engine events with subscribers use it: animation callbacks, application focus,
// pause and link activation.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/base/delegate.h"

namespace engine {

template <class Signature>
class DelegateList;

/// Handlers in subscription order, duplicates allowed. `Invoke` calls the list as it was when the
/// call began: handlers added or removed meanwhile take effect from the next call, and a handler
/// removed by an earlier one of the same call is still called. The list is copied only when it
/// changes while a call is using it.
template <class... Args>
class DelegateList<void(Args...)> {
 public:
  using Handler = Delegate<void(Args...)>;

  /// Appends a handler.
  void Add(Handler handler) { Writable().push_back(std::move(handler)); }
  /// Removes the last handler equal to `handler` (same owner and operation); false if none.
  bool Remove(const Handler& handler) {
    if (!items_) return false;
    auto it = std::find(items_->rbegin(), items_->rend(), handler);
    if (it == items_->rend()) return false;
    const auto index = std::distance(it, items_->rend()) - 1;
    auto& list = Writable();
    list.erase(list.begin() + index);
    return true;
  }
  /// `list += handler` adds, `list -= handler` removes, as with events elsewhere.
  DelegateList& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  DelegateList& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }
  /// Removes every handler.
  void Clear() { items_.reset(); }

  [[nodiscard]] bool Empty() const { return !items_ || items_->empty(); }
  [[nodiscard]] std::size_t Size() const { return items_ ? items_->size() : 0; }

  /// Calls every handler of the current list in order; an error thrown by one stops the call
  /// there and reaches the caller.
  void Invoke(const Args&... args) const {
    if (Empty()) return;
    const std::shared_ptr<std::vector<Handler>> snapshot = items_;  // keeps this version alive
    for (const Handler& handler : *snapshot)
      if (handler) handler(args...);
  }

 private:
  // The list to change: a fresh copy when a running call still holds the current one.
  std::vector<Handler>& Writable() {
    if (!items_) items_ = std::make_shared<std::vector<Handler>>();
    else if (items_.use_count() > 1) items_ = std::make_shared<std::vector<Handler>>(*items_);
    return *items_;
  }

  std::shared_ptr<std::vector<Handler>> items_;
};

}  // namespace engine
