#pragma once
// Liveness for engine objects: a weak reference that reads as empty once its object is destroyed.
//
// Every live object holds a slot of one dense table of generation numbers; destroying the object
// advances its slot's generation. A reference keeps the slot and the generation it saw, so telling
// whether its object still lives reads one small table entry (kept in cache by every other check)
// instead of a separately allocated counter somewhere on the heap, and copying a reference touches
// nothing shared. Objects are made and destroyed on the main thread.
#include <compare>
#include <cstdint>

namespace engine {

/// Identifies one object for as long as it lives; expired once it is destroyed. A slot is reused
/// by later objects under a new generation, so a token never reads as alive for another object.
class LifeToken {
 public:
  LifeToken() = default;  // expired
  [[nodiscard]] bool expired() const;
  auto operator<=>(const LifeToken&) const = default;

 private:
  friend class Object;
  LifeToken(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0 is never a live generation
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;  // objects have identity; copies would share it
  Object& operator=(const Object&) = delete;

  /// Expires when the object is destroyed.
  [[nodiscard]] engine::LifeToken LifeToken() const { return token_; }

 private:
  engine::LifeToken token_;
};

/// A non-owning pointer that becomes null when its object is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p)  // NOLINT(google-explicit-constructor): implicit, like a pointer
      : ptr_(p), life_(p ? p->LifeToken() : engine::LifeToken()) {}
  [[nodiscard]] T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const WeakRef& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  engine::LifeToken life_;
};

namespace life_table {
/// The generation each slot holds now, indexed by slot (read by every liveness check).
extern const std::uint32_t* generations;
}  // namespace life_table

inline bool LifeToken::expired() const { return generation_ == 0 || life_table::generations[slot_] != generation_; }

}  // namespace engine
