/*
 * Works out which canvases are drawn, in what order, and which elements each one contributes.
 * Constructors and the destructor keep a registry of live canvases; SortedCanvases filters and
 * sorts it and refits the roots, and DrawOrder then walks the object tree under each result. A
 * nested canvas is reached either through its parent's walk or by its own sort order, not both.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/app/screen.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Every canvas alive, in creation order (the tie-break between equal sort orders).
std::vector<Canvas*>& Registry() {
  static auto* canvases = new std::vector<Canvas*>();  // outlives components destroyed at exit
  return *canvases;
}

const Canvas* CanvasAbove(const GameObject* object) {
  // Starts at the parent, so a canvas never finds itself. Disabled canvases count too.
  for (const GameObject* o = object->Parent(); o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void Collect(const GameObject* object, std::vector<RectTransform*>& out) {
  // Added before the children, which puts parents behind them. Only children are tested for being
  // active, so the caller must start from an object that is shown.
  if (auto* rt = object->GetComponent<RectTransform>()) out.push_back(rt);
  for (const Transform* child : object->transform()->Children()) {
    const GameObject* o = child->gameObject();
    if (!o->ActiveSelf() || o->IsDestroyed()) continue;
    if (const Canvas* c = o->GetComponent<Canvas>(); c && (!c->Enabled() || c->OverrideSorting()))
      continue;  // hidden, or drawn by its own sort order
    Collect(o, out);
  }
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

void Canvas::SetWorldCamera(Camera* camera) { world_camera_ = camera; }

Camera* Canvas::FirstCameraSpaceCamera() {
  for (const Canvas* canvas : Registry()) {
    if (!canvas->IsActiveAndEnabled() || canvas->render_mode_ != RenderMode::ScreenSpaceCamera) continue;
    if (Camera* camera = canvas->worldCamera()) return camera;
  }
  return nullptr;
}

Canvas::~Canvas() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Canvas::IsRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

// The loop cannot run off the top: a canvas not drawn on its own has one above it, and a root
// always is.
const Canvas* Canvas::SortingCanvas() const {
  const Canvas* c = this;
  while (!c->DrawnOnItsOwn()) c = CanvasAbove(c->gameObject());
  return c;
}

void Canvas::Awake() { FitToScreen(); }

void Canvas::FitToScreen() {
  // Comes before the root test, so a nested canvas also gets a rect but keeps its own layout.
  RectTransform* rt = RectTransform::Ensure(gameObject());
  if (!IsRootCanvas()) return;
  const Vector2 size = Screen::Size();
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  const Vector3 position = transform()->Position();
  // On a 1920 by 1080 screen the centre goes to (960, 540), so the rect spans (0, 0) to (1920,
  // 1080). Depth is kept.
  transform()->SetPosition({size.x / 2, size.y / 2, position.z});
}

std::vector<Canvas*> Canvas::SortedCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled() && !c->gameObject()->IsDestroyed() && c->DrawnOnItsOwn()) out.push_back(c);
  // A nested canvas is hidden with a disabled canvas above it.
  std::erase_if(out, [](const Canvas* c) {
    for (const GameObject* o = c->gameObject()->Parent(); o; o = o->Parent())
      if (const Canvas* above = o->GetComponent<Canvas>(); above && !above->Enabled()) return true;
    return false;
  });
  // Stability preserves creation order among equals: orders 1, 0, 1 become the second canvas, then
  // the first, then the third.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order_ < b->sort_order_; });
  // Refitting on each call is how root canvases follow a change of screen size.
  for (Canvas* c : out)
    if (c->IsRootCanvas()) c->FitToScreen();
  return out;
}

void Canvas::CollectElements(std::vector<RectTransform*>& out) const { Collect(gameObject(), out); }

std::vector<RectTransform*> Canvas::DrawOrder() {
  std::vector<RectTransform*> out;
  for (const Canvas* c : SortedCanvases()) c->CollectElements(out);
  return out;
}

}  // namespace engine
