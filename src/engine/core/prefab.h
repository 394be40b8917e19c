#pragma once
// A named factory that builds a fresh object tree; its identity (the Prefab object) is what
// pools key copies by.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class Prefab {
 public:
  /// The builder makes the tree's root as a child of the given parent (which may be null) and returns it.
  using Builder = std::function<GameObject*(GameObject* parent)>;

  Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
  Prefab(const Prefab&) = delete;  // identity matters: pools key by the template object
  Prefab& operator=(const Prefab&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  /// Builds a copy and runs its lifecycle (Awake/OnEnable once the whole tree exists).
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  std::string name_;
  Builder builder_;
};

/// Builds a copy of the template under the parent.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

}  // namespace engine
