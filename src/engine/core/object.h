#pragma once
// Liveness for engine objects: a weak reference that reads as empty once its object is destroyed.
#include <memory>

namespace engine {

class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;  // objects have identity; copies would share it
  Object& operator=(const Object&) = delete;

  /// Expires when the object is destroyed.
  [[nodiscard]] std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

/// A non-owning pointer that becomes null when its object is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p)  // NOLINT(google-explicit-constructor): implicit, like a pointer
      : ptr_(p), life_(p ? p->LifeToken() : std::weak_ptr<void>()) {}
  [[nodiscard]] T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const WeakRef& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
