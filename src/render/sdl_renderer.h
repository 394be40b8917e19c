#pragma once
// Draws the current scene into an SDL renderer (a window's or an off-screen software one):
// a backdrop (sky, ground, lane), then the world through the world camera (pictures placed in
// the world, the animated figures of units back to front, beams, then bars and labels), then
// every UI canvas in draw order through the UI camera (the engine's screen size stretched over
// the output), and last what the simulated outside services show over the game (ServiceOverlay).
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/color.h"
#include "render/camera.h"
#include "render/element_painter.h"
#include "render/figure_painter.h"
#include "render/painter.h"
#include "render/text_cache.h"

namespace engine {
class GameObject;
class Line;
class RectTransform;
class SkeletonRenderer;
}  // namespace engine

namespace render {

class SdlRenderer {
 public:
  static constexpr engine::Color kSky{0.56f, 0.78f, 0.93f, 1};
  static constexpr engine::Color kGround{0.42f, 0.62f, 0.3f, 1};
  static constexpr engine::Color kLane{0.62f, 0.52f, 0.36f, 1};
  /// World height of the horizon: sky above, grass below.
  static constexpr float kHorizonY = 0.0f;
  /// The lane band, in world heights: the units walk with their feet in it (they spawn between
  /// -0.6 and -0.2) and the bases stand on it (their foot at -0.8).
  static constexpr float kLaneTop = -0.1f;
  static constexpr float kLaneBottom = -0.9f;

  explicit SdlRenderer(SDL_Renderer* renderer, std::string fontPath = TextCache::kDefaultFont);
  SdlRenderer(const SdlRenderer&) = delete;  // owns the text textures of its renderer
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Draws the whole scene and the services' overlay over the renderer's output (not presented).
  void DrawScene();
  /// Sky, ground and lane.
  void DrawBackdrop(int width, int height);
  /// Everything in the world that is not under a canvas.
  void DrawWorld(const Camera& camera);
  /// Every active canvas, in draw order.
  void DrawUi(const Camera& camera);

  [[nodiscard]] TextCache& Text() { return text_; }

 private:
  /// What the world pass draws, gathered in hierarchy order.
  struct WorldItems {
    std::vector<const engine::RectTransform*> scenery;  // pictures of the world
    std::vector<const engine::SkeletonRenderer*> figures;
    std::vector<const engine::Line*> lines;
    std::vector<const engine::GameObject*> effects;     // shots and hit effects (EffectShape)
    std::vector<const engine::RectTransform*> overlay;  // bars and labels, over the figures
  };
  // Gathers the object's tree; `inBar`: an ancestor holds a slider (its parts are bars).
  static void Collect(const engine::GameObject* object, WorldItems& items, bool inBar);
  void DrawFigure(const engine::SkeletonRenderer& renderer, const Camera& camera);
  void DrawLine(const engine::Line& line, const Camera& camera);
  void DrawEffect(const engine::GameObject& effect, const Camera& camera);

  Painter painter_;
  TextCache text_;
  FigurePainter figures_;
  ElementPainter elements_;
};

}  // namespace render
