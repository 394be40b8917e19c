#pragma once
// The input receiver of a UI tree: while it is disabled, no element at or below its object can
// be hit by a pointer (the elements are still drawn).
#include "engine/core/component.h"

namespace engine {

class GameObject;

class GraphicRaycaster : public Component {
 public:
  /// Whether clicks may reach `object`: false when it or a parent carries a disabled raycaster.
  [[nodiscard]] static bool Receives(const GameObject* object);
};

}  // namespace engine
