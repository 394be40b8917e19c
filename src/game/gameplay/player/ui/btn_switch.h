#pragma once
// A switch with one stop per position: setting the index slides the knob to that stop and
// raises onSwitch.
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BtnSwitch : public engine::Component {
 public:
  /// Seconds (real time) the knob takes to reach a stop.
  static constexpr float kMoveSeconds = 0.5f;

  /// The moving knob.
  engine::Transform* btnSwitch = nullptr;
  /// One stop per position.
  std::vector<engine::GameObject*> buttonSwitchs;
  /// Raised with the new index.
  engine::UiEvent<int> onSwitch;

  [[nodiscard]] int index() const { return _index; }
  /// Switches to the position (SwitchButton).
  void SetIndex(int value) { SwitchButton(value); }
  /// Stores the index, slides the knob to its stop on unscaled time and raises onSwitch. An index
  /// without a stop is logged and ignored.
  void SwitchButton(int index);

 private:
  int _index = 0;
  engine::TweenPtr move_;
};

}  // namespace game
