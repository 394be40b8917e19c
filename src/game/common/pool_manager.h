#pragma once
// The scene's object pool: recycles copies of templates instead of making and destroying them.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/pool.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

/// Keeps, per template, a first-in first-out queue of idle copies under its own object. A copy
/// handed back with `DeSpawn` becomes available again only 2 seconds of real time later
/// (independent of the time scale), so effects just switched off can settle; meanwhile `Spawn`
/// makes new copies.
class PoolManager : public engine::Component {
 public:
  /// Delay, in real seconds, before a returned copy is idle again (and before `DestroyKey`
  /// destroys the idle copies).
  static constexpr float kReturnDelay = 2.0f;

  explicit PoolManager(std::vector<Pool> pools = {}) : Pools(std::move(pools)) {}

  /// The scene's pool manager: the last one created, else any found in the scene (cached).
  [[nodiscard]] static PoolManager* Instance();

  /// Makes a copy of the template under this object (in the template's own active state) and
  /// appends it to the template's queue, creating the queue if missing.
  void Born(const engine::Prefab* prefab);
  /// The oldest idle copy of the template, made active (made first when none is idle). The copy
  /// stays where it is in the hierarchy; the caller places it. Null for a null template.
  engine::GameObject* Spawn(const engine::Prefab* prefab);
  /// As `Spawn`, returning the copy's component of type `T` (null if it has none).
  template <class T>
  T* Spawn(const engine::Prefab* prefab) {
    engine::GameObject* copy = Spawn(prefab);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  /// Hands a copy back: when the template has a queue, moves the copy under this object,
  /// deactivates it at once and appends it to the queue 2 real seconds later (if the queue and
  /// the copy still exist then). Without a queue the copy is left untouched.
  void DeSpawn(const engine::Prefab* prefab, engine::GameObject* copy);
  /// Removes the template's queue at once and destroys its idle copies 2 real seconds later.
  void DestroyKey(const engine::Prefab* prefab);
  /// Destroys every idle copy, removes every queue, then destroys every child of this object
  /// (returned copies still waiting on their delay included).
  void DestroyAll();

  /// Whether the template has a queue.
  [[nodiscard]] bool HasQueue(const engine::Prefab* prefab) const { return PoolQueue.contains(prefab); }
  /// Number of idle copies of the template.
  [[nodiscard]] std::size_t IdleCount(const engine::Prefab* prefab) const;

  /// Templates prewarmed when the pool starts.
  std::vector<Pool> Pools;

 protected:
  /// Becomes the instance and prewarms `Pools` in order.
  void Awake() override;

 private:
  /// An idle copy and the life token it had when queued (the copy may be destroyed since).
  struct Idle {
    engine::WeakRef<engine::GameObject> copy;
    engine::LifeToken life;
  };
  /// A template's idle copies, oldest first, and the life tokens of the copies in it, so a copy
  /// handed back is found in the queue without walking it.
  struct Queue {
    std::deque<Idle> idle;
    std::set<engine::LifeToken> queued;
    void Push(engine::GameObject* copy);
    void Pop();
  };
  /// Appends a returned copy when its delay is over.
  void Return(const engine::Prefab* prefab, const engine::WeakRef<engine::GameObject>& copy);

  std::map<const engine::Prefab*, Queue> PoolQueue;
  static inline engine::WeakRef<PoolManager> instance;
};

}  // namespace game
