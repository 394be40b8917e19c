/*
 * Draws one frame from back to front: backdrop, world, UI, then the service overlay, with later
 * drawing covering earlier. The world pass first walks the object tree and sorts what it finds
 * into lists, then draws the lists layer by layer. Objects under a canvas are left out of that
 * walk and drawn by the UI pass in the canvas's own order. The painter and the text renderer are
 * shared by the passes, and the text renderer is told once when the frame is over.
 */
#include "render/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/loop/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/line.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "render/art/age_look.h"
#include "render/art/backdrop_painter.h"
#include "render/art/projectile_painter.h"
#include "render/component_kinds.h"
#include "render/effect_shapes.h"
#include "render/overlay/service_overlay.h"

namespace render {

// Members are built in the order the class declares them, so painter_ and text_ have to be
// declared ahead of figures_ and elements_, which are built from them.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath)
    : painter_(renderer),
      text_(renderer, std::move(fontPath)),
      figures_(painter_),
      elements_(painter_, text_, figures_) {}

void SdlRenderer::DrawScene() {
  int width = 0, height = 0;
  // An output without area, or one whose size cannot be read, skips the whole frame, EndFrame
  // included.
  if (SDL_GetRendererOutputSize(painter_.Renderer(), &width, &height) != 0 || width <= 0 || height <= 0) return;
  DrawBackdrop(width, height);
  DrawWorld(Camera::World(width, height));
  DrawUi(Camera::Ui(engine::Screen::Width(), engine::Screen::Height(), width, height));
  ServiceOverlay::Instance().Draw(painter_, text_, width, height);
  text_.EndFrame();
}

void SdlRenderer::DrawBackdrop(int width, int height) {
  const Camera camera = Camera::World(width, height);
  // Scenes with bases show the backdrop of their age; others a plain sky over grass.
  if (const int age = art::AgeLook::AgeOnShow(); age > 0) {
    art::BackdropPainter(painter_).Draw(art::AgeLook::For(age), camera, width, height, engine::Time::GameTime());
    return;
  }
  painter_.Clear(kSky);
  const float horizon = camera.ToPixel(engine::Vector2{0, kHorizonY}).y;
  const auto w = static_cast<float>(width);
  // Pixel rows grow downwards, so the ground runs from the horizon to the last row: with a height
  // of 1080 and a horizon at 600 it is 480 high. The lane is painted over it afterwards.
  painter_.FillRect({0, horizon, w, static_cast<float>(height) - horizon}, kGround);
  const float laneTop = camera.ToPixel(engine::Vector2{0, kLaneTop}).y;
  const float laneBottom = camera.ToPixel(engine::Vector2{0, kLaneBottom}).y;
  painter_.FillRect({0, laneTop, w, laneBottom - laneTop}, kLane);
}

void SdlRenderer::Collect(const engine::GameObject* object, WorldItems& items, bool inBar) {
  // Checking the object's own active flag is enough, because the walk never gets below an inactive
  // parent.
  if (!object->ActiveSelf() || object->IsDestroyed()) return;
  const ComponentKinds::Found has = ComponentKinds::Of(*object);
  if (has.canvas != nullptr) return;  // a UI tree: the canvas pass draws it
  // Passed by value, so being in a bar carries down to the slider's descendants but not across to
  // its siblings.
  inBar = inBar || has.slider != nullptr;
  if (has.rect != nullptr) {
    // Text and the parts of bars go on top of the figures. An object with both text and an image
    // lands here, not in the scenery.
    if (has.text != nullptr || inBar) {
      items.overlay.push_back(has.rect);
    } else if (has.image != nullptr) {
      items.scenery.push_back(has.rect);
    }
  }
  if (const auto* renderer = has.skeleton;
      renderer && renderer->Enabled() && renderer->Source() != nullptr &&
      (ComponentKinds::KindsOf(*renderer->Source()) & ComponentKinds::kSkeletonAnimation) != 0)
    items.figures.push_back(renderer);
  if (const auto* line = has.line; line && line->Enabled()) items.lines.push_back(line);
  // Effects are recognised by object name, and only when they have no rect.
  if (has.rect == nullptr && EffectShape::For(object->Name()) != nullptr) items.effects.push_back(object);
  // Parents are collected before their children, so within the scenery and overlay lists a child
  // is drawn over its parent.
  for (const engine::Transform* child : object->transform()->Children()) Collect(child->gameObject(), items, inBar);
}

void SdlRenderer::DrawWorld(const Camera& camera) {
  WorldItems items;
  // Starts from the roots only; Collect reaches the rest, and starting from a child as well would
  // draw it twice.
  for (const engine::GameObject* object : engine::World::Get().Objects())
    if (object->Parent() == nullptr) Collect(object, items, false);
  // Figures further up the lane stand behind those nearer the bottom.
  std::stable_sort(items.figures.begin(), items.figures.end(), [](const auto* a, const auto* b) {
    return a->transform()->Position().y > b->transform()->Position().y;
  });
  std::stable_sort(items.lines.begin(), items.lines.end(),
                   [](const auto* a, const auto* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (const auto* element : items.scenery) elements_.Draw(*element, camera);
  for (const auto* figure : items.figures) DrawFigure(*figure, camera);
  for (const auto* effect : items.effects) DrawEffect(*effect, camera);
  for (const auto* line : items.lines) DrawLine(*line, camera);
  for (const auto* element : items.overlay) elements_.Draw(*element, camera);
}

void SdlRenderer::DrawFigure(const engine::SkeletonRenderer& renderer, const Camera& camera) {
  const engine::SkeletonComponent* source = renderer.Source();
  if (source == nullptr || source->skeleton() == nullptr) return;
  const engine::Transform* t = renderer.transform();
  const engine::Vector3 scale = t->LossyScale();
  // A scale this close to zero has no visible size and no clear facing, so nothing is drawn.
  if (std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f) return;
  FigurePainter::Placement at;
  at.feet = camera.ToPixel(engine::Vector2(t->Position()));
  // Size comes from the y scale alone, without its sign: 100 pixels per unit and a scale of -0.5
  // give 50. The x scale only decides the facing, where a negative value gives 1 and a positive
  // one -1.
  at.pixelsPerUnit = camera.ScaleY() * std::fabs(scale.y);
  at.facing = scale.x < 0 ? 1.0f : -1.0f;
  figures_.Draw(*source->skeleton(), at, renderer.GetMaterial());
}

void SdlRenderer::DrawLine(const engine::Line& line, const Camera& camera) {
  art::ProjectilePainter(painter_).DrawBeam(line, camera);
}

void SdlRenderer::DrawEffect(const engine::GameObject& effect, const Camera& camera) {
  art::ProjectilePainter(painter_).DrawEffect(effect, camera);
}

void SdlRenderer::DrawUi(const Camera& camera) {
  // The list's order is kept as it is, so later elements cover earlier ones.
  for (const engine::RectTransform* element : engine::Canvas::DrawOrder()) elements_.Draw(*element, camera);
}

}  // namespace render
