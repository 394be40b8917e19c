#pragma once
// Which button the pointer is holding down, so buttons can be drawn pressed while held. The
// input code reports where the pointer went down (engine screen point) and when it came up; the
// held button is the one a click there would reach.
#include <optional>

#include "engine/core/vector.h"

namespace engine {
class GameObject;
}

namespace render::art {

class ButtonPress {
 public:
  ButtonPress() = delete;

  /// The pointer is down (or moved while down) at the engine screen point.
  static void Hold(engine::Vector2 screenPoint);
  /// The pointer came up (or left the window).
  static void Release();
  /// Whether the pointer is held down over this object, the one a click there would reach.
  [[nodiscard]] static bool IsHeld(const engine::GameObject* object);

 private:
  static std::optional<engine::Vector2> point_;
};

}  // namespace render::art
