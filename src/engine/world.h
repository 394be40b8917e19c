#pragma once
// Owns every GameObject, dispatches the component hooks in the loop's order and runs
// the end-of-frame destruction.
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

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void Register(Component* c) { components_.push_back(c); }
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
  std::vector<GameObject*> pending_objects_;
  std::vector<Component*> pending_components_;
  std::vector<std::vector<GameObject*>> construction_;
  std::uint64_t hook_calls_ = 0;
  bool needs_compact_ = false;
  int current_scene_ = 0;
};

}  // namespace engine
