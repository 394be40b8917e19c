#pragma once
// A list of listeners raised by UI controls (a button's click, a slider's new value).
// Listeners are delegates, so one built afresh from the same owner and operation removes
// the first. Raising works on a copy: listeners added or removed meanwhile take effect
// from the next raise.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  /// Adds a listener; the same one added twice is called twice.
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  /// Removes the first listener equal to this one.
  void RemoveListener(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] std::size_t ListenerCount() const { return listeners_.size(); }

  /// Calls every listener in the order they were added.
  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
