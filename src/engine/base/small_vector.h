#pragma once
// A list whose first few elements are held in the object itself and all of them on the heap once
// there are more: an object that reads its list every frame and nearly always has no more than
// `N` elements reads nothing beyond itself. Where the elements are follows from the size alone:
// in place up to `N`, on the heap past it.
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class SmallVector {
  static_assert(N > 0, "a small vector holds at least one element in place");

 public:
  SmallVector() = default;
  SmallVector(SmallVector&& other) noexcept
      : size_(std::exchange(other.size_, 0)), inline_(std::move(other.inline_)), heap_(std::move(other.heap_)) {
    other.clear();
  }
  SmallVector(const SmallVector&) = delete;
  SmallVector& operator=(const SmallVector&) = delete;
  SmallVector& operator=(SmallVector&&) = delete;
  ~SmallVector() = default;

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  [[nodiscard]] std::span<const T> view() const { return {data(), size_}; }

  /// Keeps the first `n` elements (added ones value-initialised) and drops the rest.
  void resize(std::size_t n) {
    if (n == size_) return;
    if (n > N) {
      if (size_ <= N) {  // moving out to the heap
        heap_.resize(n);
        for (std::size_t i = 0; i < size_; ++i) heap_[i] = std::exchange(inline_[i], T{});
      } else {
        heap_.resize(n);
      }
    } else if (size_ > N) {  // coming back in place
      for (std::size_t i = 0; i < n; ++i) inline_[i] = std::move(heap_[i]);
      heap_.clear();
    } else {
      for (std::size_t i = n; i < size_; ++i) inline_[i] = T{};
    }
    size_ = n;
  }
  void clear() {
    for (T& e : inline_) e = T{};
    heap_.clear();
    size_ = 0;
  }

 private:
  T* data() { return size_ > N ? heap_.data() : inline_.data(); }
  [[nodiscard]] const T* data() const { return size_ > N ? heap_.data() : inline_.data(); }

  std::size_t size_ = 0;
  std::array<T, N> inline_{};
  std::vector<T> heap_;
};

}  // namespace engine
