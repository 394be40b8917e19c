#pragma once
// Owns every GameObject, dispatches the component hooks in the loop's order and runs
// the end-of-frame destruction. Each hook pass walks a list of just the components it concerns
// (those waiting for Start; the started ones whose class overrides FixedUpdate, Update or
// LateUpdate), kept in registration order and current on every enable, disable, activation,
// re-parenting and destruction.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Component;

class World {
 public:
  /// Dispatch list bits: components waiting for Start, and those overriding each update hook.
  static constexpr std::uint8_t kStartHook = 1, kFixedUpdateHook = 2, kUpdateHook = 4, kLateUpdateHook = 8;

  static World& Get();

  /// Live objects in creation order (destroyed ones are removed at the end of the frame).
  [[nodiscard]] const std::vector<GameObject*>& Objects() const { return order_; }
  [[nodiscard]] std::size_t ComponentCount() const { return components_.size(); }
  /// FixedUpdate, Update and LateUpdate calls made since start-up (benchmarks report it per frame).
  [[nodiscard]] std::uint64_t HookCalls() const { return hook_calls_; }

  // --- loop phases, called by the main loop in this order ---
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  /// Destroys what was marked during the frame.
  void FlushDestroyed();

  void BroadcastFocus(bool focus);
  void BroadcastPause(bool paused);

  /// Destroys every object of the current scene except those kept across scene loads.
  void DestroySceneObjects();
  void SetCurrentScene(int scene) { current_scene_ = scene; }
  [[nodiscard]] int CurrentScene() const { return current_scene_; }

  /// Destroys everything at once (tests, shutdown).
  void Clear();

  /// While a scope is open, new objects wait with Awake/OnEnable until the scope closes,
  /// so a template's components all exist before any of them wakes.
  class ConstructionScope {
   public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
  };

 private:
  friend class GameObject;
  friend class Component;
  World() = default;

  using HookCall = void (*)(Component*);
  /// One component of a pass with its registration number and the function its hook resolves to
  /// (none on the Start list, nor for an idle component), so a pass reads nothing of a component
  /// before calling it, nor of one it passes over. A component that left has a null pointer.
  struct DispatchEntry {
    Component* component;
    HookCall hook;
    std::uint64_t order;
  };
  /// Components of one pass in registration order. Leaving clears an entry (dropped after the
  /// pass); `version` counts insertions, so a pass knows when to find its place again.
  struct DispatchList {
    std::vector<DispatchEntry> items;
    std::uint64_t version = 0;
    int passes = 0;  // passes walking the list now
    bool stale = false;
  };
  enum ListIndex : std::size_t { kStarts, kFixed, kUpdates, kLate, kListCount };

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void Register(Component* c);
  /// Puts the component on the lists it belongs to now and clears its entries on those it left.
  void Relist(Component* c);
  /// Sets the hooks of the component's update entries for its idle flag (none while idle).
  void RefreshIdle(Component* c);
  /// The live entry of the component on a list it is on.
  static DispatchEntry& EntryOf(std::vector<DispatchEntry>& items, const Component* c);
  /// Calls `f(component, hook)` for each component of a list in registration order, skipping
  /// those that left it and those registered during the pass; returns the number of calls.
  template <class F>
  std::uint64_t Dispatch(std::size_t index, F&& f);
  /// Orders a registration number before the entries registered after it.
  static bool EarlierThan(std::uint64_t order, const DispatchEntry& e) { return order < e.order; }
  /// Drops the cleared entries of a list.
  void Prune(std::size_t index);
  void MarkDestroy(GameObject* o);
  void MarkDestroy(Component* c);
  void DestroyNow(GameObject* o);
  void DestroyComponentNow(Component* c);
  void Compact();
  template <class F>
  void ForEachLive(F&& f);

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
  // Destroyed objects and components stay allocated until the lists that point at them are compacted.
  std::vector<std::unique_ptr<GameObject>> object_graveyard_;
  std::vector<std::unique_ptr<Component>> component_graveyard_;
  std::vector<GameObject*> order_;
  std::vector<Component*> components_;
  std::array<DispatchList, kListCount> lists_;
  std::uint64_t next_order_ = 0;
  std::vector<GameObject*> pending_objects_;
  std::vector<Component*> pending_components_;
  std::vector<std::vector<GameObject*>> construction_;
  std::uint64_t hook_calls_ = 0;
  bool needs_compact_ = false;
  int current_scene_ = 0;
};

}  // namespace engine
