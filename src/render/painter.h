#pragma once
// Filled shapes on an SDL renderer in output pixels, blended by their alpha: rectangles, convex
// polygons, thick and round-ended lines, discs, ellipses, rounded rects and vertical gradients.
// The shapes the front end's pictures are made of. Shapes are scanned into one-pixel-high spans
// (pixels whose centre lies inside), which the software renderer fills fastest.
#include <SDL.h>

#include <vector>

#include "engine/core/vector.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace render {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  [[nodiscard]] SDL_Renderer* Renderer() const { return renderer_; }

  /// Fills the whole output.
  void Clear(const engine::Color& color);
  /// Fills an output rect (top-left corner, size); nothing for an empty or clear one.
  void FillRect(const engine::Rect& rect, const engine::Color& color);
  /// Draws the outline of an output rect, `thickness` pixels wide inside it.
  void OutlineRect(const engine::Rect& rect, float thickness, const engine::Color& color);
  /// Fills a convex polygon given in order around its edge.
  void FillPolygon(const std::vector<engine::Vector2>& points, const engine::Color& color);
  /// A segment `width` pixels wide with square ends.
  void ThickLine(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color);
  /// A filled circle.
  void FillCircle(engine::Vector2 centre, float radius, const engine::Color& color);
  /// A filled ellipse with radii `rx` across and `ry` down.
  void FillEllipse(engine::Vector2 centre, float rx, float ry, const engine::Color& color);
  /// An output rect shaded from `top` at its top edge to `bottom` at its bottom edge, in flat
  /// bands kGradientBand pixels high (filled at memory speed by the software renderer).
  void FillGradient(const engine::Rect& rect, const engine::Color& top, const engine::Color& bottom);
  /// The colour FillGradient gives the output row at `y`.
  [[nodiscard]] static engine::Color GradientAt(const engine::Rect& rect, const engine::Color& top,
                                                const engine::Color& bottom, float y);
  static constexpr float kGradientBand = 3.0f;
  /// An output rect with its corners rounded by `radius` pixels (kept within half the short side).
  void FillRoundedRect(const engine::Rect& rect, float radius, const engine::Color& color);
  /// A segment `width` pixels wide with round ends.
  void RoundLine(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color);

  /// The colour as 8-bit channels, clamped.
  [[nodiscard]] static SDL_Color ToSdl(const engine::Color& color);

 private:
  // Fills the spans gathered in `spans_` in one call.
  void FillSpans(const engine::Color& color);

  SDL_Renderer* renderer_;
  // Scratch buffers reused by every shape, so drawing a frame does not allocate.
  std::vector<SDL_Rect> spans_;
  std::vector<float> lefts_, rights_;  // a polygon's extent per row
  std::vector<engine::Vector2> ring_;
};

}  // namespace render
