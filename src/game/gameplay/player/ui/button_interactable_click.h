#pragma once
// Gives a button that cannot be clicked a click action of its own (e.g. "not yet" feedback):
// a click on its object while the button is not clickable plays the click sound and raises onClick.
#include "engine/core/component.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
}

namespace game {

class ButtonInteractableClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// Raised by a click while the button is not clickable.
  engine::UiEvent<> onClick;
  /// The button on the same object, taken at creation when not set.
  engine::Button* button = nullptr;

  /// Plays the click sound and raises onClick when the button is not clickable; a clickable button
  /// handles the click itself.
  void OnPointerClick() override;

 protected:
  void Awake() override;
};

}  // namespace game
