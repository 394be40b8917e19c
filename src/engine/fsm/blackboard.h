#pragma once
// Named values shared by a state graph's actions and the components around it: ints, floats,
// bools, strings and objects. An object is held weakly and reads as null once destroyed.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;

class Blackboard {
 public:
  using Value = std::variant<int, float, bool, std::string, WeakRef<GameObject>>;

  /// Sets a value, replacing what the name held (of any type). Integers are kept as int, floating
  /// point numbers as float, text as string, GameObject* (or nullptr) as a weak object reference.
  template <class T>
  void Set(const std::string& name, T value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, std::nullptr_t>)
      values_[name] = WeakRef<GameObject>(value);
    else if constexpr (std::is_same_v<D, bool>) values_[name] = Value(std::in_place_type<bool>, value);
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
      values_[name] = Value(std::in_place_type<int>, static_cast<int>(value));
    else if constexpr (std::is_floating_point_v<D>)
      values_[name] = Value(std::in_place_type<float>, static_cast<float>(value));
    else values_[name] = Value(std::in_place_type<std::string>, std::string(std::move(value)));
  }

  /// The value when the name holds one of type T (GameObject* for objects, null once destroyed).
  template <class T>
  [[nodiscard]] std::optional<T> TryGet(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if constexpr (std::is_same_v<T, GameObject*>) {
      if (auto* ref = std::get_if<WeakRef<GameObject>>(&it->second)) return ref->get();
      return std::nullopt;
    } else {
      if (auto* v = std::get_if<T>(&it->second)) return *v;
      return std::nullopt;
    }
  }

  /// The value, or `fallback` when the name is missing or holds another type.
  template <class T>
  [[nodiscard]] T Get(const std::string& name, T fallback = T{}) const {
    return TryGet<T>(name).value_or(std::move(fallback));
  }

  [[nodiscard]] bool Has(const std::string& name) const { return values_.count(name) != 0; }
  /// Removes the value; false when there was none.
  bool Remove(const std::string& name) { return values_.erase(name) != 0; }
  void Clear() { values_.clear(); }
  /// Names in alphabetical order.
  [[nodiscard]] std::vector<std::string> Names() const;

 private:
  std::map<std::string, Value> values_;
};

}  // namespace engine
