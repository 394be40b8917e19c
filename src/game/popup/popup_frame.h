#pragma once
// The parts every popup template shares: the root with its controller, the dimming backdrop and
// the view that the scale animation grows and shrinks.
#include "engine/core/vector.h"

namespace engine {
class GameObject;
}

namespace game {

class PopupController;

struct PopupFrame {
  engine::GameObject* root = nullptr;
  engine::GameObject* view = nullptr;
  PopupController* controller = nullptr;

  /// A root stretched over `parent` carrying a controller for `popupID`, a "Blur" backdrop and a
  /// "View" panel of `viewSize`; with `animated` the view scales in and out.
  static PopupFrame Make(const char* popupID, engine::GameObject* parent, engine::Vector2 viewSize,
                         bool animated = true);
};

}  // namespace game
