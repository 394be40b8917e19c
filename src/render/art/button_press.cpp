/*
 * Keeps one held screen point for the whole program and raycasts from it afresh on each query, so
 * once Hold reports a move off a button, that button no longer counts as held.
 */
#include "render/art/button_press.h"

#include "engine/core/game_object.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"

namespace render::art {

std::optional<engine::Vector2> ButtonPress::point_;

void ButtonPress::Hold(engine::Vector2 screenPoint) { point_ = screenPoint; }

void ButtonPress::Release() { point_.reset(); }

bool ButtonPress::IsHeld(const engine::GameObject* object) {
  if (!point_ || object == nullptr) return false;
  engine::RectTransform* hit = engine::PointerDispatcher::Raycast(*point_);
  // Comparing click receivers, not the raycast hit itself, lets a press on a button's child count
  // for the button.
  return hit != nullptr && engine::PointerDispatcher::ClickReceiver(hit->gameObject()) == object;
}

}  // namespace render::art
