#pragma once
// An observable list.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/delegate_list.h"

namespace game {

/// A list that calls its callbacks with the whole list after every change.
template <class T>
class BindableList {
 public:
  using List = std::vector<T>;
  /// A change callback; it receives the list.
  using Action = engine::Delegate<void(const List&)>;

  BindableList() = default;
  BindableList(const BindableList&) = delete;  // bindings belong to one object
  BindableList& operator=(const BindableList&) = delete;

  /// The list.
  [[nodiscard]] const List& Items() const { return *_items; }
  /// The list object itself, to compare or hand back to `SetItems`.
  [[nodiscard]] const std::shared_ptr<List>& ItemsPtr() const { return _items; }
  /// Makes `items` the list and notifies, unless it is the list already. Null means a new empty list.
  void SetItems(std::shared_ptr<List> items) {
    if (items == _items) return;
    _items = items ? std::move(items) : std::make_shared<List>();
    OnPropertyChanged();
  }

  /// Appends and notifies.
  void Add(T item) {
    _items->push_back(std::move(item));
    OnPropertyChanged();
  }
  /// Removes the first equal item, if any, and notifies either way.
  void Remove(const T& item) {
    if (auto it = std::find(_items->begin(), _items->end(), item); it != _items->end()) _items->erase(it);
    OnPropertyChanged();
  }
  /// Empties the list and notifies.
  void Clear() {
    _items->clear();
    OnPropertyChanged();
  }

  /// Calls the callbacks in binding order with the list.
  void OnPropertyChanged() {
    if (_actionBind.Empty()) return;
    const std::shared_ptr<List> items = _items;  // stays alive if a callback replaces the list
    _actionBind.Invoke(*items);
  }

  /// Appends a callback and calls it at once with the current list.
  void OnBind(Action action) {
    _actionBind.Add(action);
    const std::shared_ptr<List> items = _items;
    action(*items);
  }
  /// Removes the last callback equal to `action` (same owner and operation).
  void UnBind(const Action& action) { _actionBind.Remove(action); }

 private:
  std::shared_ptr<List> _items = std::make_shared<List>();
  engine::DelegateList<void(const List&)> _actionBind;
};

}  // namespace game
