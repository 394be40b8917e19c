/*
 * Finds an element's clip by walking from its own object up the parent chain and intersecting the
 * screen rects of the enabled masks on the way.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<Rect> RectMask2D::ClipOf(const RectTransform& element) {
  std::optional<Rect> clip;
  for (const GameObject* o = element.gameObject(); o; o = o->Parent()) {
    const auto* mask = o->GetComponent<RectMask2D>();
    const auto* rect = mask && mask->Enabled() ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    const Rect r = rect->ScreenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const float x0 = std::max(clip->x, r.x);
    const float y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->x + clip->width, r.x + r.width);
    const float y1 = std::min(clip->y + clip->height, r.y + r.height);
    // Clamping at zero keeps masks that do not meet from giving a negative size: x spans 0..10 and
    // 20..30 give x0 = 20, x1 = 10 and width 0.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

}  // namespace engine
