/*
 * Builds a template's tree inside a construction scope, so its objects wait to wake until the
 * builder has returned.
 */
#include "engine/core/prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

GameObject* Prefab::Instantiate(GameObject* parent) const {
  World::ConstructionScope scope;
  GameObject* root = builder_(parent);
  // Covers a builder that ignored the parent it was given.
  if (root && parent && root->Parent() != parent) root->transform()->SetParent(parent->transform());
  return root;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) { return prefab.Instantiate(parent); }

}  // namespace engine
