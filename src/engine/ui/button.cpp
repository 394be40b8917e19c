/*
 * Raises the click event only for a press the button accepts.
 */
#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
