#pragma once
// A marker that keeps its object alive across scene loads.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

/// At creation marks its (root) object to survive scene loads.
class PersistentSingleTon : public engine::Component {
 protected:
  void Awake() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
