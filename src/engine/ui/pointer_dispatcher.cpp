/*
 * Finds what a click lands on and hands it over. RaycastAll filters the canvases' draw order from
 * the top down, Raycast takes the first hit, ClickReceiver climbs from there to an object with
 * active handlers, and DeliverClick calls them. Elements below the first hit are not tried, even
 * when nothing receives the click.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<IPointerClickHandler*> ActiveHandlers(const GameObject* object) {
  std::vector<IPointerClickHandler*> out;
  for (const auto& c : object->Components())
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get()); h && c->IsActiveAndEnabled()) out.push_back(h);
  return out;
}
}  // namespace

bool PointerDispatcher::CanBeHit(const RectTransform* element) {
  const GameObject* o = element->gameObject();
  const auto* image = o->GetComponent<Image>();
  const auto* button = o->GetComponent<Button>();
  if (!GraphicRaycaster::Receives(o)) return false;
  return (image && image->Enabled() && image->RaycastTarget()) || (button && button->Enabled());
}

std::vector<RectTransform*> PointerDispatcher::RaycastAll(Vector2 screen_point) {
  std::vector<RectTransform*> elements = Canvas::DrawOrder();
  std::vector<RectTransform*> hits;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!CanBeHit(*it) || !(*it)->ContainsScreenPoint(screen_point)) continue;
    // Whatever a mask clips away is not there to be clicked.
    if (const auto clip = RectMask2D::ClipOf(**it); clip && !clip->Contains(screen_point)) continue;
    hits.push_back(*it);
  }
  return hits;
}

RectTransform* PointerDispatcher::Raycast(Vector2 screen_point) {
  const std::vector<RectTransform*> hits = RaycastAll(screen_point);
  return hits.empty() ? nullptr : hits.front();
}

GameObject* PointerDispatcher::ClickReceiver(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->Parent())
    if (!ActiveHandlers(o).empty()) return o;
  return nullptr;
}

bool PointerDispatcher::DeliverClick(GameObject* object) {
  if (!object) return false;
  const std::vector<IPointerClickHandler*> handlers = ActiveHandlers(object);
  for (IPointerClickHandler* h : handlers) h->OnPointerClick();
  return !handlers.empty();
}

GameObject* PointerDispatcher::Click(Vector2 screen_point) {
  RectTransform* hit = Raycast(screen_point);
  GameObject* receiver = hit ? ClickReceiver(hit->gameObject()) : nullptr;
  DeliverClick(receiver);
  return receiver;
}

}  // namespace engine
