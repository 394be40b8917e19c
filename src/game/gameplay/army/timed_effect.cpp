/*
 * Shows visuals for a limited time by pairing an immediate spawn or activation with a delayed
 * callback that undoes it. The callbacks hold weak references and check them again when they run,
 * because the object may be gone by then.
 */
#include "game/gameplay/army/timed_effect.h"

#include "engine/core/game_object.h"
#include "engine/loop/scheduler.h"
#include "game/common/pool_manager.h"

namespace game {

engine::GameObject* TimedEffect::SpawnFromPool(const engine::Prefab* prefab, engine::Vector3 position,
                                               double realSeconds) {
  PoolManager* pool = PoolManager::Instance();
  if (prefab == nullptr || pool == nullptr) return nullptr;
  engine::GameObject* effect = pool->Spawn(prefab);
  if (effect == nullptr) return nullptr;
  effect->transform()->SetPosition(position);
  engine::WeakRef<engine::GameObject> copy(effect);
  // The prefab pointer is captured along with the copy because DeSpawn has to be given the same
  // template that Spawn received.
  engine::Scheduler::CallAfterUnscaled(static_cast<float>(realSeconds), [prefab, copy] {
    // The pool may have been emptied (end of battle) and the copy destroyed with it.
    PoolManager* owner = PoolManager::Instance();
    if (owner != nullptr && copy && !copy->IsDestroyed()) owner->DeSpawn(prefab, copy.get());
  });
  return effect;
}

void TimedEffect::ShowFor(const engine::WeakRef<engine::GameObject>& object, double realSeconds) {
  if (!object) return;
  object->SetActive(true);
  engine::Scheduler::CallAfterUnscaled(static_cast<float>(realSeconds), [object] {
    if (object && !object->IsDestroyed()) object->SetActive(false);
  });
}

}  // namespace game
