/*
 * Creates game objects, attaches components and carries changes of activity down the hierarchy.
 * SetActive first recomputes the cached flags of the whole subtree and only then runs hooks, so
 * these find the objects' flags already updated. Destruction is handed to the World, which owns
 * the objects.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  GameObject* o = World::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
    o->scene_ = parent->scene_;
    // The new object has no components yet, so this only takes over the parent's activity and no
    // hooks are due.
    o->RefreshActiveInHierarchy();
  }
  return o;
}

GameObject::~GameObject() = default;

void GameObject::Destroy(GameObject* object) { World::Get().MarkDestroy(object); }
void GameObject::Destroy(Component* component) { World::Get().MarkDestroy(component); }

void GameObject::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  World::Get().DestroyNow(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->Parent()) root = root->Parent();
  root->persistent_ = true;
}

GameObject* GameObject::Parent() const { return transform_.Parent() ? transform_.Parent()->gameObject() : nullptr; }

void GameObject::RefreshActiveInHierarchy() {
  const GameObject* parent = Parent();
  // Reads the parent's cached flag, so the refresh must run from the top down: the parent's value
  // is settled before its children are visited.
  active_in_hierarchy_ = active_self_ && (!parent || parent->active_in_hierarchy_);
  for (auto& c : components_) c->RefreshActivity();
  for (Transform* child : transform_.Children()) child->gameObject()->RefreshActiveInHierarchy();
}

GameObject* GameObject::Find(const std::string& name) {
  for (GameObject* o : World::Get().Objects())
    if (!o->IsDestroyed() && o->ActiveInHierarchy() && o->name_ == name) return o;
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
  Component* c = component.get();
  c->game_object_ = this;
  c->hooks_ = hooks;
  components_.push_back(std::move(component));
  World::Get().Register(c);
  // A component left asleep here keeps awoken_ false, and Activate wakes it later.
  if (under_construction_ || destroyed_ || !ActiveInHierarchy()) return;
  c->awoken_ = true;
  // The cached activity depends on awoken_, so it is refreshed before Awake, which then sees an
  // enabled component as active.
  c->RefreshActivity();
  c->Awake();
  // Awake may have disabled or destroyed the component, deactivated the object or already caused
  // OnEnable, so everything is tested again.
  if (c->enabled_ && !c->destroyed_ && ActiveInHierarchy() && !c->enable_called_) {
    c->enable_called_ = true;
    c->OnEnable();
  }
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active || destroyed_) return;
  const bool was = ActiveInHierarchy();
  active_self_ = active;
  RefreshActiveInHierarchy();
  OnHierarchyActiveChanged(was);
}

void GameObject::OnHierarchyActiveChanged(bool was_active) {
  const bool now = ActiveInHierarchy();
  // Under an inactive parent, a change of active_self_ leaves both values false and runs no hooks.
  if (was_active == now || under_construction_) return;
  if (now) Activate();
  else Deactivate();
}

void GameObject::Activate() {
  // Awake and OnEnable per component, then the children that are active themselves.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // Fetched by index each round, because a hook may add components and make the vector
    // reallocate.
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->RefreshActivity();
      c->Awake();
    }
    if (!ActiveInHierarchy()) return;  // a hook deactivated us
    if (c->enabled_ && !c->enable_called_ && !c->destroyed_) {
      c->enable_called_ = true;
      c->OnEnable();
    }
  }
  // Walks a copy, so a hook that adds children does not invalidate the loop.
  for (Transform* t : std::vector<Transform*>(transform_.Children())) {
    GameObject* child = t->gameObject();
    if (child->active_self_ && !child->destroyed_ && !child->under_construction_) child->Activate();
  }
}

void GameObject::Deactivate() {
  for (auto& c : components_) {
    if (c->enable_called_) {
      c->enable_called_ = false;
      c->OnDisable();
    }
    // Also done for disabled components, since StartCoroutine asks only for an active object.
    c->StopAllCoroutines();
  }
  for (Transform* t : std::vector<Transform*>(transform_.Children())) {
    GameObject* child = t->gameObject();
    if (child->active_self_ && !child->destroyed_) child->Deactivate();
  }
}

}  // namespace engine
