#pragma once
// A named object in the scene with a transform, an active flag and owned components.
// Objects are owned by the World; Destroy takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;

class GameObject : public Object {
 public:
  /// Makes an object in the current scene, as a child of `parent` when given.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  /// Marks the object (and its children) for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  /// Marks a single component for destruction at the end of the frame.
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* object);
  /// Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] Transform* transform() { return &transform_; }
  [[nodiscard]] const Transform* transform() const { return &transform_; }
  [[nodiscard]] GameObject* Parent() const;

  void SetActive(bool active);
  [[nodiscard]] bool ActiveSelf() const { return active_self_; }
  /// Active itself and under active parents (kept up to date on every change, read every frame).
  [[nodiscard]] bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  [[nodiscard]] bool IsDestroyed() const { return destroy_pending_ || destroyed_; }
  [[nodiscard]] bool PersistsAcrossScenes() const { return persistent_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // Which hooks the class overrides is worked out once, on its first object.
    static const std::uint8_t hooks = static_cast<const Component*>(raw)->OverriddenHooks();
    Attach(std::move(c), hooks);
    return raw;
  }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  /// This object's component, else the nearest ancestor's.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->Parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// This object's and its descendants' components, depth first.
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool include_inactive = false) const {
    auto all = GetComponentsInChildren<T>(include_inactive);
    return all.empty() ? nullptr : all.front();
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// First object in the world holding a T, inactive ones included unless told otherwise.
  template <class T>
  [[nodiscard]] static T* FindObjectOfType(bool include_inactive = true);
  [[nodiscard]] static GameObject* Find(const std::string& name);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name) : transform_(this), name_(std::move(name)) {}

  void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (Transform* child : transform_.Children()) child->gameObject()->CollectInChildren<T>(out, include_inactive);
  }
  /// Runs Awake/OnEnable or OnDisable where the object's activity in the hierarchy changed.
  void OnHierarchyActiveChanged(bool was_active);
  void Activate();
  void Deactivate();
  /// Recomputes the cached activity of this object and its descendants.
  void RefreshActiveInHierarchy();

  // The transform and the flags every frame reads first, the names last.
  Transform transform_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
  bool under_construction_ = false;
  int scene_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
};

}  // namespace engine

#include "engine/core/world.h"

template <class T>
T* engine::Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}

template <class T>
T* engine::GameObject::FindObjectOfType(bool include_inactive) {
  for (GameObject* o : World::Get().Objects()) {
    if (o->IsDestroyed() || (!include_inactive && !o->ActiveInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}
