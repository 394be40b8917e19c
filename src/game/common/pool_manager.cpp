/*
 * Recycles copies through one queue per template: Spawn takes the front entry, while DeSpawn
 * switches a copy off and, after the delay, Return puts it at the back. Copies are made in Born
 * alone, called by the prewarm in Awake and by Spawn when nothing idle is left. Because the queue,
 * the copy and the manager can all change during a delay, the delayed steps check them again
 * before acting.
 */
#include "game/common/pool_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/loop/scheduler.h"

namespace game {
namespace {

bool Alive(const engine::WeakRef<engine::GameObject>& object) { return object && !object->IsDestroyed(); }

}  // namespace

void PoolManager::Queue::Push(engine::GameObject* copy) {
  // The life token is stored beside the reference so that Pop can still erase the right member of
  // the set after the copy itself was destroyed.
  Idle entry{copy, copy->LifeToken()};
  queued.insert(entry.life);
  idle.push_back(entry);
}

void PoolManager::Queue::Pop() {
  queued.erase(idle.front().life);
  idle.pop_front();
}

PoolManager* PoolManager::Instance() {
  if (!instance || instance->IsDestroyed()) instance = engine::GameObject::FindObjectOfType<PoolManager>();
  return instance.get();
}

void PoolManager::Awake() {
  instance = this;
  for (const Pool& pool : Pools) {
    for (int i = 0; i < pool.PoolCount; ++i) Born(pool.prefab);
  }
}

void PoolManager::Born(const engine::Prefab* prefab) {
  if (prefab == nullptr) return;
  engine::GameObject* copy = prefab->Instantiate(gameObject());
  // Indexing creates the queue even when the template built nothing. Spawn counts on this when it
  // looks the queue up again after Born and uses the result without an end check.
  auto& queue = PoolQueue[prefab];
  if (copy != nullptr) queue.Push(copy);
}

engine::GameObject* PoolManager::Spawn(const engine::Prefab* prefab) {
  if (prefab == nullptr) return nullptr;
  // Copies destroyed from outside while idle are skipped.
  auto it = PoolQueue.find(prefab);
  if (it != PoolQueue.end()) {
    while (!it->second.idle.empty() && !Alive(it->second.idle.front().copy)) it->second.Pop();
  }
  if (it == PoolQueue.end() || it->second.idle.empty()) {
    Born(prefab);
    it = PoolQueue.find(prefab);
    if (it->second.idle.empty()) return nullptr;  // the template built nothing
  }
  // The pointer is taken before Pop, which destroys the entry that holds the reference.
  engine::GameObject* copy = it->second.idle.front().copy.get();
  it->second.Pop();
  copy->SetActive(true);
  return copy;
}

void PoolManager::DeSpawn(const engine::Prefab* prefab, engine::GameObject* copy) {
  if (copy == nullptr || !PoolQueue.contains(prefab)) return;
  copy->transform()->SetParent(transform(), true);
  // Being inactive marks the copy as waiting: when the delay is over, Return treats an active copy
  // as in use and does not queue it.
  copy->SetActive(false);
  engine::WeakRef<PoolManager> self(this);
  engine::WeakRef<engine::GameObject> returned(copy);
  engine::Scheduler::CallAfterUnscaled(kReturnDelay, [self, prefab, returned] {
    if (self && !self->IsDestroyed()) self->Return(prefab, returned);
  });
}

void PoolManager::Return(const engine::Prefab* prefab, const engine::WeakRef<engine::GameObject>& copy) {
  // The queue may be gone (DestroyAll, DestroyKey) and the copy destroyed with it: nothing to do.
  auto it = PoolQueue.find(prefab);
  if (it == PoolQueue.end() || !Alive(copy)) return;
  // A copy handed back twice is queued once, and one taken into use again meanwhile (active)
  // is not queued under its user, so no copy is ever handed out to two users.
  if (copy->ActiveSelf()) return;
  // For example, a copy handed back at 0 s and again at 1 s is queued by the Return at 2 s; if it
  // is still idle at 3 s, the second Return finds its token here and stops.
  if (it->second.queued.contains(copy->LifeToken())) return;
  it->second.Push(copy.get());
}

void PoolManager::DestroyKey(const engine::Prefab* prefab) {
  auto it = PoolQueue.find(prefab);
  if (it == PoolQueue.end()) return;
  // The references are copied out first because the erase frees the entries, and the delayed call
  // needs its own list.
  std::vector<engine::WeakRef<engine::GameObject>> idle;
  for (const Idle& entry : it->second.idle) idle.push_back(entry.copy);
  PoolQueue.erase(it);
  engine::Scheduler::CallAfterUnscaled(kReturnDelay, [idle = std::move(idle)] {
    for (const auto& copy : idle)
      if (Alive(copy)) engine::GameObject::Destroy(copy.get());
  });
}

void PoolManager::DestroyAll() {
  for (auto& [prefab, queue] : PoolQueue) {
    for (const Idle& entry : queue.idle)
      if (Alive(entry.copy)) engine::GameObject::Destroy(entry.copy.get());
  }
  PoolQueue.clear();
  const std::vector<engine::Transform*> children = transform()->Children();
  for (engine::Transform* child : children) engine::GameObject::Destroy(child->gameObject());
}

std::size_t PoolManager::IdleCount(const engine::Prefab* prefab) const {
  auto it = PoolQueue.find(prefab);
  if (it == PoolQueue.end()) return 0;
  // Copies destroyed while idle keep their entry until Spawn reaches it, so the live ones are
  // counted instead of taking the queue's length.
  return static_cast<std::size_t>(std::count_if(it->second.idle.begin(), it->second.idle.end(),
                                                [](const Idle& entry) { return Alive(entry.copy); }));
}

}  // namespace game
