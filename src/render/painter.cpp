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
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
  std::vector<SDL_Vertex> vertices;
  vertices.reserve((points.size() - 2) * 3);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    vertices.push_back(Vertex(points[0], c));
    vertices.push_back(Vertex(points[i], c));
    vertices.push_back(Vertex(points[i + 1], c));
  }
  Triangles(vertices);
}

void Painter::ThickLine(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color) {
  const engine::Vector2 along = to - from;
  const float length = along.Magnitude();
  if (length < 1e-4f || width <= 0) return;
  const engine::Vector2 side = engine::Vector2{-along.y, along.x} * (width / 2 / length);
  FillPolygon({from + side, to + side, to - side, from - side}, color);
}

void Painter::FillCircle(engine::Vector2 centre, float radius, const engine::Color& color) {
  if (radius <= 0) return;
  // About one edge per three pixels of circumference, so small discs stay cheap.
  const int segments = std::clamp(static_cast<int>(radius * 2), 8, 48);
  std::vector<engine::Vector2> points;
  points.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * std::numbers::pi * i / segments;
    points.push_back(
        {centre.x + radius * static_cast<float>(std::cos(a)), centre.y + radius * static_cast<float>(std::sin(a))});
  }
  FillPolygon(points, color);
}

void Painter::Triangles(const std::vector<SDL_Vertex>& vertices) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace render
