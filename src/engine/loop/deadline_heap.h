#pragma once
// Items that become due at a deadline, the earliest on top. The heap itself holds small keys
// (deadline, order, slot) and the items stay put in slots of their own, so sifting a key touches
// a few bytes, and an item waiting for a far deadline is not read again until it is due.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <typename Item>
class DeadlineHeap {
 public:
  /// Adds an item due at `deadline`; `order` breaks ties (the smaller first).
  void Push(double deadline, std::uint64_t order, Item item) {
    std::size_t slot = 0;
    if (free_.empty()) {
      slot = slots_.size();
      slots_.push_back(std::move(item));
    } else {
      slot = free_.back();
      free_.pop_back();
      slots_[slot] = std::move(item);
    }
    keys_.push_back(Key{deadline, order, slot});
    std::push_heap(keys_.begin(), keys_.end(), Later);
  }

  /// Moves every item whose deadline `due(deadline)` accepts out to `out`, in order of their
  /// deadlines (ties by order); the items stay as they were in the heap until then.
  template <typename Due>
  void TakeDue(Due&& due, std::vector<Item>& out) {
    while (!keys_.empty() && due(keys_.front().deadline)) {
      std::pop_heap(keys_.begin(), keys_.end(), Later);
      const std::size_t slot = keys_.back().slot;
      keys_.pop_back();
      out.push_back(std::move(slots_[slot]));
      slots_[slot] = Item{};  // what the item held goes with it, not with the empty slot
      free_.push_back(slot);
    }
  }

  /// The items in no particular order, for a caller that ends them all.
  template <typename Visit>
  void ForEach(Visit&& visit) {
    for (const Key& key : keys_) visit(slots_[key.slot]);
  }

  /// The earliest deadline; only when not empty.
  [[nodiscard]] double Earliest() const { return keys_.front().deadline; }
  [[nodiscard]] bool Empty() const { return keys_.empty(); }
  [[nodiscard]] std::size_t Size() const { return keys_.size(); }

 private:
  struct Key {
    double deadline = 0;
    std::uint64_t order = 0;
    std::size_t slot = 0;
  };
  /// Heap order: the earliest deadline on top, the smaller order first among equal ones.
  static bool Later(const Key& a, const Key& b) {
    return a.deadline != b.deadline ? a.deadline > b.deadline : a.order > b.order;
  }

  std::vector<Key> keys_;
  std::vector<Item> slots_;
  std::vector<std::size_t> free_;
};

}  // namespace engine
