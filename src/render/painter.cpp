#include "render/painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "render/art/span_target.h"

namespace render {
namespace {

/// Bound for the fast roundings below, far outside any output (and inside an int).
constexpr float kFar = 1e9f;

/// floor(v) as an int, for v clamped to +-kFar: the truncation, one lower for negative fractions.
int Floor(float v) {
  v = std::clamp(v, -kFar, kFar);
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i) ? 1 : 0);
}

/// ceil(v) as an int, for v clamped to +-kFar.
int Ceil(float v) {
  v = std::clamp(v, -kFar, kFar);
  const int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i) ? 1 : 0);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SDL_Color Painter::ToSdl(const engine::Color& color) {
  return SDL_Color{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void Painter::Clear(const engine::Color& color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void Painter::FillRect(const engine::Rect& rect, const engine::Color& color) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  if (SDL_Surface* surface = art::SpanTarget::For(renderer_)) {
    // The pixels SDL's software fill covers: the corner and size cut to whole pixels, at least one.
    spans_.assign({SDL_Rect{static_cast<int>(rect.x), static_cast<int>(rect.y),
                            std::max(static_cast<int>(rect.width), 1), std::max(static_cast<int>(rect.height), 1)}});
    art::SpanTarget::Fill(renderer_, surface, spans_, ToSdl(color));
    return;
  }
  const SDL_Color c = ToSdl(color);
  // An opaque fill needs no blending: the software renderer copies instead of mixing each pixel.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

void Painter::OutlineRect(const engine::Rect& rect, float thickness, const engine::Color& color) {
  const float t = std::min({thickness, rect.width / 2, rect.height / 2});
  if (t <= 0) return;
  FillRect({rect.x, rect.y, rect.width, t}, color);
  FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, color);
  FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
  FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, color);
}

void Painter::FillPolygon(const std::vector<engine::Vector2>& points, const engine::Color& color) {
  if (points.size() < 3 || color.a <= 0) return;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  // Scan the convex outline row by row into one-pixel-high spans (pixels whose centre is
  // inside), filled in one call: cheaper on the software renderer than triangles, and blended
  // spans need no scratch surface.
  float top = points[0].y, bottom = points[0].y;
  for (const engine::Vector2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
  const int lastRow = std::min(height - 1, static_cast<int>(std::floor(bottom - 0.5f)));
  if (lastRow < firstRow) return;
  // The outline's extent on each row, from each edge that is not level walked over the rows
  // whose centre it spans (top inclusive, bottom exclusive).
  const int rowCount = lastRow - firstRow + 1;
  const auto rows = static_cast<std::size_t>(rowCount);
  lefts_.assign(rows, std::numeric_limits<float>::max());
  rights_.assign(rows, std::numeric_limits<float>::lowest());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;
    const engine::Vector2 lo = a.y < b.y ? a : b, hi = a.y < b.y ? b : a;
    const float slope = (hi.x - lo.x) / (hi.y - lo.y);
    // The rows whose centre y has lo.y <= y < hi.y, found by rounding and settled by the same
    // comparisons, so no row is gained or lost to the rounding.
    int from = std::max(firstRow, Ceil(lo.y - 0.5f));
    while (from > firstRow && static_cast<float>(from - 1) + 0.5f >= lo.y) --from;
    while (from <= lastRow && static_cast<float>(from) + 0.5f < lo.y) ++from;
    int to = std::min(lastRow + 1, Ceil(hi.y - 0.5f));
    while (to > from && static_cast<float>(to - 1) + 0.5f >= hi.y) --to;
    while (to <= lastRow && static_cast<float>(to) + 0.5f < hi.y) ++to;
    for (int row = from; row < to; ++row) {
      const float x = lo.x + (static_cast<float>(row) + 0.5f - lo.y) * slope;
      const auto at = static_cast<std::size_t>(row - firstRow);
      lefts_[at] = std::min(lefts_[at], x);
      rights_[at] = std::max(rights_[at], x);
    }
  }
  spans_.clear();
  for (int row = firstRow; row <= lastRow; ++row) {
    const auto at = static_cast<std::size_t>(row - firstRow);
    const float left = lefts_[at], right = rights_[at];
    if (right < left) continue;
    int from = Ceil(left - 0.5f), to = Floor(right - 0.5f);
    if (to < from) from = to = Floor((left + right) / 2);  // a sliver keeps one pixel
    from = std::max(from, 0);
    to = std::min(to, width - 1);
    if (to >= from) spans_.push_back(SDL_Rect{from, row, to - from + 1, 1});
  }
  FillSpans(color);
}

void Painter::FillSpans(const engine::Color& color) {
  if (spans_.empty()) return;
  const SDL_Color c = ToSdl(color);
  if (SDL_Surface* surface = art::SpanTarget::For(renderer_)) {
    art::SpanTarget::Fill(renderer_, surface, spans_, c);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRects(renderer_, spans_.data(), static_cast<int>(spans_.size()));
}

void Painter::ThickLine(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color) {
  const engine::Vector2 along = to - from;
  const float length = along.Magnitude();
  if (length < 1e-4f || width <= 0) return;
  const engine::Vector2 side = engine::Vector2{-along.y, along.x} * (width / 2 / length);
  ring_.assign({from + side, to + side, to - side, from - side});
  FillPolygon(ring_, color);
}

void Painter::FillCircle(engine::Vector2 centre, float radius, const engine::Color& color) {
  FillEllipse(centre, radius, radius, color);
}

void Painter::FillEllipse(engine::Vector2 centre, float rx, float ry, const engine::Color& color) {
  if (rx <= 0 || ry <= 0 || color.a <= 0) return;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  // Spans worked out per row from the ellipse's equation, filled in one call.
  const int firstRow = std::max(0, static_cast<int>(std::ceil(centre.y - ry - 0.5f)));
  const int lastRow = std::min(height - 1, static_cast<int>(std::floor(centre.y + ry - 0.5f)));
  spans_.clear();
  for (int row = firstRow; row <= lastRow; ++row) {
    const float dy = (static_cast<float>(row) + 0.5f - centre.y) / ry;
    const float half = rx * std::sqrt(std::max(0.0f, 1 - dy * dy));
    int from = static_cast<int>(std::ceil(centre.x - half - 0.5f)),
        to = static_cast<int>(std::floor(centre.x + half - 0.5f));
    if (to < from) from = to = static_cast<int>(std::floor(centre.x));
    from = std::max(from, 0);
    to = std::min(to, width - 1);
    if (to >= from) spans_.push_back(SDL_Rect{from, row, to - from + 1, 1});
  }
  FillSpans(color);
}

void Painter::FillGradient(const engine::Rect& rect, const engine::Color& top, const engine::Color& bottom) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const int bands = std::max(1, static_cast<int>(std::ceil(rect.height / kGradientBand)));
  for (int i = 0; i < bands; ++i) {
    const float y = rect.y + static_cast<float>(i) * kGradientBand;
    FillRect({rect.x, y, rect.width, std::min(kGradientBand, rect.y + rect.height - y)},
             GradientAt(rect, top, bottom, y + kGradientBand / 2));
  }
}

engine::Color Painter::GradientAt(const engine::Rect& rect, const engine::Color& top, const engine::Color& bottom,
                                  float y) {
  const int bands = std::max(1, static_cast<int>(std::ceil(rect.height / kGradientBand)));
  const int band = std::clamp(static_cast<int>(std::floor((y - rect.y) / kGradientBand)), 0, bands - 1);
  const float t = bands > 1 ? static_cast<float>(band) / static_cast<float>(bands - 1) : 0.0f;
  return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
          top.a + (bottom.a - top.a) * t};
}

void Painter::FillRoundedRect(const engine::Rect& rect, float radius, const engine::Color& color) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  if (r < 1.0f) {
    FillRect(rect, color);
    return;
  }
  // A convex outline: a quarter circle of a few edges at each corner.
  constexpr int kCornerEdges = 4;
  const engine::Vector2 corners[] = {{rect.x + rect.width - r, rect.y + rect.height - r},
                                     {rect.x + r, rect.y + rect.height - r},
                                     {rect.x + r, rect.y + r},
                                     {rect.x + rect.width - r, rect.y + r}};
  ring_.clear();
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kCornerEdges; ++i) {
      const double a = std::numbers::pi / 2 * (corner + static_cast<double>(i) / kCornerEdges);
      ring_.push_back({corners[corner].x + r * static_cast<float>(std::cos(a)),
                       corners[corner].y + r * static_cast<float>(std::sin(a))});
    }
  FillPolygon(ring_, color);
}

void Painter::RoundLine(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color) {
  ThickLine(from, to, width, color);
  if (width < 3) return;
  FillCircle(from, width / 2, color);
  FillCircle(to, width / 2, color);
}

}  // namespace render
