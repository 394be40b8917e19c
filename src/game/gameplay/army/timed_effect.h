#pragma once
// Pooled effects shown for a while of real time.
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

/// Short-lived visuals: copies taken from the scene's pool and handed back later, and scene
/// objects shown and hidden later. Delays are real time, independent of the game speed.
class TimedEffect {
 public:
  TimedEffect() = delete;

  /// Takes a copy of `prefab` from the pool, places it at `position` and hands it back to the
  /// pool `realSeconds` later (if it still exists then). Null without a template or a pool.
  static engine::GameObject* SpawnFromPool(const engine::Prefab* prefab, engine::Vector3 position, double realSeconds);
  /// Shows `object` now and hides it `realSeconds` later (if it still exists then).
  static void ShowFor(const engine::WeakRef<engine::GameObject>& object, double realSeconds);
};

}  // namespace game
