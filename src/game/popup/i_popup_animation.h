#pragma once
// The animation a popup plays on its view when it shows and hides.
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class IPopupAnimation {
 public:
  virtual ~IPopupAnimation() = default;
  /// Animates the view in; calls `onComplete` exactly once when the animation ends.
  virtual void OnShow(engine::GameObject* view, std::function<void()> onComplete) = 0;
  /// Animates the view out; calls `onComplete` exactly once when the animation ends.
  virtual void OnHide(engine::GameObject* view, std::function<void()> onComplete) = 0;
};

}  // namespace game
