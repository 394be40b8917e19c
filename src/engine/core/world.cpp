#include "engine/core/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->scene_ = current_scene_;
  if (!construction_.empty()) {
    raw->under_construction_ = true;
    construction_.back().push_back(raw);
  }
  owned_.emplace(raw, std::move(object));
  order_.push_back(raw);
  return raw;
}

World::ConstructionScope::ConstructionScope() { World::Get().construction_.emplace_back(); }

World::ConstructionScope::~ConstructionScope() {
  auto& w = World::Get();
  auto built = std::move(w.construction_.back());
  w.construction_.pop_back();
  for (GameObject* o : built) o->under_construction_ = false;
  // Wake in creation order (parents are made before their children).
  for (GameObject* o : built)
    if (!o->IsDestroyed() && o->ActiveInHierarchy()) o->Activate();
}

namespace {
constexpr std::uint8_t Bit(std::size_t index) { return static_cast<std::uint8_t>(1u << index); }
constexpr std::size_t kPrefetchAhead = 8;
inline void Prefetch([[maybe_unused]] const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#endif
}
}  // namespace

void World::Register(Component* c) {
  c->order_ = next_order_++;
  components_.push_back(c);
}

void World::Relist(Component* c) {
  const std::uint8_t wanted = !c->active_ ? 0 : c->started_ ? c->hooks_ : kStartHook;
  for (std::size_t index = 0; index < kListCount; ++index) {
    const std::uint8_t bit = Bit(index);
    DispatchList& list = lists_[index];
    auto& items = list.items;
    if ((wanted & bit) && !(c->listed_ & bit)) {
      // Newcomers go last; a component coming back takes its place in registration order.
      const DispatchEntry entry{c, index == kStarts || c->idle_ ? nullptr : c->HookFunction(bit), c->order_};
      if (items.empty() || items.back().order < c->order_) {
        items.push_back(entry);
      } else {
        items.insert(std::upper_bound(items.begin(), items.end(), c->order_, EarlierThan), entry);
      }
      c->listed_ |= bit;
      ++list.version;
    } else if (!(wanted & bit) && (c->listed_ & bit)) {
      // Cleared in place, so a pass walking the list keeps its position.
      EntryOf(items, c).component = nullptr;
      c->listed_ &= static_cast<std::uint8_t>(~bit);
      list.stale = true;
    }
  }
}

World::DispatchEntry& World::EntryOf(std::vector<DispatchEntry>& items, const Component* c) {
  // A cleared entry of the same component may still precede its live one.
  auto it = std::upper_bound(items.begin(), items.end(), c->order_, EarlierThan);
  while (it != items.begin() && (--it)->component != c) {
  }
  return *it;
}

void World::RefreshIdle(Component* c) {
  // Changed in place: a pass walking the list keeps its position and reads the entry's hook
  // when it gets there.
  for (std::size_t index = kFixed; index < kListCount; ++index) {
    const std::uint8_t bit = Bit(index);
    if (c->listed_ & bit) EntryOf(lists_[index].items, c).hook = c->idle_ ? nullptr : c->HookFunction(bit);
  }
}

template <class F>
std::uint64_t World::Dispatch(std::size_t index, F&& f) {
  DispatchList& list = lists_[index];
  // Components registered during the pass wait for the next one. They are last in the list and
  // every insertion bumps the version, so while it holds the pass ends where the list ended.
  const std::uint64_t end = next_order_;
  const bool starts = index == kStarts;
  ++list.passes;
  std::uint64_t calls = 0;
  std::uint64_t version = list.version;
  const DispatchEntry* items = list.items.data();
  std::size_t limit = list.items.size();
  for (std::size_t i = 0; i < limit;) {
    // Components lie far apart in memory; fetch the fields of one a few calls ahead (a class's
    // own fields, which its hook reads, begin after the Component part) so its call does not wait.
    // An idle one (no hook on an update list) is passed over unread.
    if (i + kPrefetchAhead < limit && (starts || items[i + kPrefetchAhead].hook != nullptr))
      Prefetch(reinterpret_cast<const char*>(items[i + kPrefetchAhead].component) + sizeof(Component));
    Component* c = items[i].component;
    const HookCall hook = items[i].hook;
    const std::uint64_t order = items[i].order;
    ++i;
    if (c == nullptr || (!starts && hook == nullptr)) continue;
    f(c, hook);
    ++calls;
    if (list.version == version) continue;
    // A hook put a component back on the list (shifting it) or flushed it: find the place again.
    version = list.version;
    const auto& now = list.items;
    items = now.data();
    i = static_cast<std::size_t>(std::upper_bound(now.begin(), now.end(), order, EarlierThan) - now.begin());
    limit = static_cast<std::size_t>(
        std::partition_point(now.begin(), now.end(), [end](const DispatchEntry& e) { return e.order < end; }) -
        now.begin());
  }
  if (--list.passes == 0) Prune(index);
  return calls;
}

void World::Prune(std::size_t index) {
  DispatchList& list = lists_[index];
  if (!list.stale) return;
  // Entries shift under a pass still walking the list (destruction flushed from a hook): it finds
  // its place again as after an insertion.
  if (list.passes > 0) ++list.version;
  std::erase_if(list.items, [](const DispatchEntry& e) { return e.component == nullptr; });
  list.stale = false;
}

template <class F>
void World::ForEachLive(F&& f) {
  // Components added during the pass wait for the next one.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->active_) f(c);
  }
}

void World::RunStarts() {
  Dispatch(kStarts, [this](Component* c, HookCall) {
    c->started_ = true;
    Relist(c);
    c->Start();
  });
}

void World::RunFixedUpdate() {
  hook_calls_ += Dispatch(kFixed, [](Component* c, HookCall hook) { hook(c); });
}

void World::RunUpdate() {
  hook_calls_ += Dispatch(kUpdates, [](Component* c, HookCall hook) { hook(c); });
}

void World::RunLateUpdate() {
  hook_calls_ += Dispatch(kLate, [](Component* c, HookCall hook) { hook(c); });
}

void World::BroadcastFocus(bool focus) {
  ForEachLive([focus](Component* c) { c->OnApplicationFocus(focus); });
}

void World::BroadcastPause(bool paused) {
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::MarkDestroy(GameObject* o) {
  if (!o || o->IsDestroyed()) return;
  o->destroy_pending_ = true;
  pending_objects_.push_back(o);
}

void World::MarkDestroy(Component* c) {
  if (!c || c->destroyed_) return;
  pending_components_.push_back(c);
}

void World::FlushDestroyed() {
  // Destruction may mark more objects; keep going until nothing is pending.
  while (!pending_objects_.empty() || !pending_components_.empty()) {
    auto comps = std::move(pending_components_);
    pending_components_.clear();
    for (Component* c : comps) DestroyComponentNow(c);
    auto objs = std::move(pending_objects_);
    pending_objects_.clear();
    for (GameObject* o : objs) DestroyNow(o);
  }
  if (needs_compact_) Compact();
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enable_called_) {
    c->enable_called_ = false;
    c->OnDisable();
  }
  c->StopAllCoroutines();
  c->destroyed_ = true;
  c->RefreshActivity();
  if (c->awoken_) c->OnDestroy();
  if (c->destroy_source_) c->destroy_source_->Cancel();
  GameObject* o = c->game_object_;
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    component_graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  needs_compact_ = true;
}

void World::DestroyNow(GameObject* o) {
  if (o->destroyed_) return;
  // Children first leave the hierarchy's active state together with the parent.
  if (o->ActiveInHierarchy()) o->Deactivate();
  o->destroyed_ = true;
  std::vector<GameObject*> subtree{o};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* t : subtree[i]->transform_.Children()) subtree.push_back(t->gameObject());
  for (GameObject* g : subtree) {
    g->destroyed_ = true;
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      c->StopAllCoroutines();
      c->destroyed_ = true;
      c->RefreshActivity();
      if (c->awoken_) c->OnDestroy();
      if (c->destroy_source_) c->destroy_source_->Cancel();
    }
  }
  o->transform_.Detach();
  for (GameObject* g : subtree) {
    auto it = owned_.find(g);
    if (it == owned_.end()) continue;
    object_graveyard_.push_back(std::move(it->second));
    owned_.erase(it);
  }
  needs_compact_ = true;
}

void World::Compact() {
  // Destroyed components left every list; drop their entries before they are freed.
  for (std::size_t index = 0; index < kListCount; ++index) Prune(index);
  components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                    components_.end());
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](GameObject* o) { return o->destroyed_; }), order_.end());
  // Children of a doomed object are unlinked before deletion so no dangling parent is read.
  for (auto& o : object_graveyard_) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  object_graveyard_.clear();
  component_graveyard_.clear();
  needs_compact_ = false;
}

void World::DestroySceneObjects() {
  for (GameObject* o : std::vector<GameObject*>(order_)) {
    if (o->IsDestroyed() || o->Parent()) continue;
    if (!o->persistent_) MarkDestroy(o);
  }
  FlushDestroyed();
}

void World::Clear() {
  for (GameObject* o : std::vector<GameObject*>(order_))
    if (!o->IsDestroyed() && !o->Parent()) MarkDestroy(o);
  FlushDestroyed();
  Compact();
  owned_.clear();
  order_.clear();
  components_.clear();
  for (DispatchList& list : lists_) list.items.clear();
  pending_objects_.clear();
  pending_components_.clear();
  current_scene_ = 0;
}

}  // namespace engine
