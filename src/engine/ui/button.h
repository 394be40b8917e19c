#pragma once
// A clickable UI control. The pointer dispatcher delivers a click to its object; the button then
// raises onClick, but only while it is interactable and active. Other components on the same
// object that handle pointer clicks get the click either way.
#include "engine/core/component.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
 public:
  Button() = default;

  /// Raised by a click on an interactable button.
  UiEvent<> onClick;

  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  /// Presses the button: raises onClick when it is interactable, enabled and active in the
  /// hierarchy; returns whether it did.
  bool Click();
  /// The dispatcher's delivery of a click on this object.
  void OnPointerClick() override { Click(); }

 private:
  bool interactable_ = true;
};

}  // namespace engine
