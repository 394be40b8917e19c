#pragma once
// A callable that remembers who owns it and which operation it calls, so that a handler
// built afresh from the same owner and member operation compares equal to the first one
// and can remove a subscription.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  /// Bound member operation: identity is (owner, operation).
  template <class T, class M>
  Delegate(T* owner, M T::*method)
      : owner_(owner),
        key_(MethodKey(method)),
        fn_([owner, method](Args... args) -> R { return (owner->*method)(std::forward<Args>(args)...); }) {}

  /// A callable bound to an owner under an explicit operation key.
  template <class F>
  Delegate(const void* owner, std::string key, F&& fn)
      : owner_(owner), key_(std::move(key)), fn_(std::forward<F>(fn)) {}

  /// A free callable; it equals only its own copies' key when one is given.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F&& fn)  // NOLINT(google-explicit-constructor): plain lambdas pass where a handler is expected
      : owner_(nullptr), key_(UniqueKey()), fn_(std::forward<F>(fn)) {}

  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  [[nodiscard]] const void* Owner() const { return owner_; }
  [[nodiscard]] const std::string& Key() const { return key_; }

  bool operator==(const Delegate& o) const { return owner_ == o.owner_ && key_ == o.key_; }

 private:
  template <class M>
  static std::string MethodKey(M method) {
    std::string key(typeid(M).name());
    key.push_back('#');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
  }
  static std::string UniqueKey() {
    static unsigned long long next = 0;
    return "free#" + std::to_string(++next);
  }

  const void* owner_ = nullptr;
  std::string key_;
  std::function<R(Args...)> fn_;
};

}  // namespace engine
