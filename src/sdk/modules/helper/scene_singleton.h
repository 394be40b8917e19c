#pragma once
// Lookup of a component that lives once per run on a persistent scene object: the cached one
// while it lives, else the first one among the loaded objects, else (when asked) a new
// persistent object carrying it.
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace zunbo {

template <class T>
class SceneSingleton {
 public:
  /// The cached or found component; null when none is loaded.
  static T* Find(engine::WeakRef<T>& cache) {
    if (T* live = cache.get(); live && !live->IsDestroyed()) return live;
    cache = engine::GameObject::FindObjectOfType<T>();
    return cache.get();
  }
  /// As Find, creating the persistent object `objectName` with the component (and logging
  /// `createdLog` when it is not empty) when none is loaded.
  static T* FindOrCreate(engine::WeakRef<T>& cache, const std::string& objectName, const std::string& createdLog = "") {
    if (T* found = Find(cache)) return found;
    auto* go = engine::GameObject::Create(objectName);
    engine::GameObject::DontDestroyOnLoad(go);
    cache = go->AddComponent<T>();
    if (!createdLog.empty()) engine::Log::Info(createdLog);
    return cache.get();
  }
};

}  // namespace zunbo
