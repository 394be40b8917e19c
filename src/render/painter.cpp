#include "render/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Vertex Vertex(engine::Vector2 p, SDL_Color c) { return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}}; }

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
  const SDL_Color c = ToSdl(color);
  vertices_.clear();
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    vertices_.push_back(Vertex(points[0], c));
    vertices_.push_back(Vertex(points[i], c));
    vertices_.push_back(Vertex(points[i + 1], c));
  }
  Triangles(vertices_);
}

void Painter::ThickLine(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color) {
  const engine::Vector2 along = to - from;
  const float length = along.Magnitude();
  if (length < 1e-4f || width <= 0) return;
  const engine::Vector2 side = engine::Vector2{-along.y, along.x} * (width / 2 / length);
  FillPolygon({from + side, to + side, to - side, from - side}, color);
}

void Painter::FillCircle(engine::Vector2 centre, float radius, const engine::Color& color) {
  FillEllipse(centre, radius, radius, color);
}

void Painter::EllipsePoints(engine::Vector2 centre, float rx, float ry) {
  // About one edge per three pixels of circumference, so small discs stay cheap.
  const int segments = std::clamp(static_cast<int>(std::max(rx, ry) * 2), 8, 48);
  ring_.clear();
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * std::numbers::pi * i / segments;
    ring_.push_back({centre.x + rx * static_cast<float>(std::cos(a)), centre.y + ry * static_cast<float>(std::sin(a))});
  }
}

void Painter::FillEllipse(engine::Vector2 centre, float rx, float ry, const engine::Color& color) {
  if (rx <= 0 || ry <= 0 || color.a <= 0) return;
  EllipsePoints(centre, rx, ry);
  FillPolygon(ring_, color);
}

void Painter::FillGradient(const engine::Rect& rect, const engine::Color& top, const engine::Color& bottom) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  vertices_.assign({Vertex({x0, y0}, t), Vertex({x1, y0}, t), Vertex({x1, y1}, b), Vertex({x0, y0}, t),
                    Vertex({x1, y1}, b), Vertex({x0, y1}, b)});
  Triangles(vertices_);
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

void Painter::Triangles(const std::vector<SDL_Vertex>& vertices) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace render
