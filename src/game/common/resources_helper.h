#pragma once
// A process-wide cache in front of the resource store.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/base/json.h"

namespace engine {
class Prefab;
}

namespace game {

/// Loads resources by path once and keeps the result, also when nothing was found, for the
/// whole process. Resources are templates (`engine::Prefab`) or JSON assets (`engine::Json`).
class ResourcesHelper {
 public:
  ResourcesHelper() = delete;

  /// The resource at `path` as a `T`, or null: loaded on the first request for the path, then
  /// taken from the cache (a path with nothing keeps giving nothing). A path first loaded as
  /// another kind gives null.
  template <class T>
  [[nodiscard]] static const T* Load(const std::string& path) {
    auto& entries = cache();
    auto it = entries.find(path);
    if (it == entries.end()) it = entries.emplace(path, LoadEntry(path, std::type_identity<T>{})).first;
    const Entry& entry = it->second;
    return entry.type == std::type_index(typeid(T)) ? static_cast<const T*>(entry.resource.get()) : nullptr;
  }

  /// Loads the HP bar template "HPBar" into the cache.
  static void LoadInit();

  /// Whether the path has been looked up (found or not).
  [[nodiscard]] static bool IsCached(const std::string& path) { return cache().contains(path); }

 private:
  struct Entry {
    std::shared_ptr<const void> resource;  // null when nothing was found
    std::type_index type = std::type_index(typeid(void));
  };
  static Entry LoadEntry(const std::string& path, std::type_identity<engine::Prefab>);
  static Entry LoadEntry(const std::string& path, std::type_identity<engine::Json>);
  static std::map<std::string, Entry>& cache();
};

}  // namespace game
