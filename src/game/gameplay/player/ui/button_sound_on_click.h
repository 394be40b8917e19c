#pragma once
// Plays the click sound whenever the button on the same object is clicked.
#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace game {

class ButtonSoundOnClick : public engine::Component {
 public:
  /// The button on the same object, taken at creation.
  engine::Button* button = nullptr;

  /// Plays AudioManager's click.
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
