/*
 * Passes clicks to the pointer dispatcher, either straight to an object or through a screen point.
 */
#include "support/ui_clicker.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"

namespace support {

bool ClickButton(engine::GameObject* object) {
  if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return false;
  const auto* button = object->GetComponent<engine::Button>();
  // Worked out before delivery, because a click handler may disable the button or destroy its
  // object.
  const bool fires = button && button->Interactable() && button->IsActiveAndEnabled();
  engine::PointerDispatcher::DeliverClick(object);
  return fires;
}

engine::GameObject* ClickScreenPoint(engine::Vector2 screen_point) {
  return engine::PointerDispatcher::Click(screen_point);
}

}  // namespace support
