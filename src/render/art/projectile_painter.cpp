/*
 * Paints projectiles, impacts and beams straight in output pixels. An effect object's name is
 * looked up to find its shape, its transform gives the place, size and angle through the camera,
 * and the shape's kind selects the routine; a beam takes its ends, width and colour from the line
 * itself. The routines measure their parts as fractions of the pixel size, so they scale as a
 * whole. The painter keeps no state between calls, and anything that moves does so because the
 * object did.
 */
#include "render/art/projectile_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/ui/line.h"
#include "render/art/art_math.h"
#include "render/effect_shapes.h"

namespace render::art {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr engine::Color kFletching{0.92f, 0.9f, 0.84f, 1};
constexpr engine::Color kArrowHead{0.62f, 0.64f, 0.68f, 1};

}  // namespace

// At 0 degrees this gives (-1, 0), pointing left like the art. At 90 it gives (0, 1), which is
// down on the output, because y grows downwards there. The result has length 1, so Arrow can
// multiply it by pixel distances.
engine::Vector2 ProjectilePainter::ArrowHeading(float degrees) {
  // Rotation is counter-clockwise in the world, clockwise on the output (y points down).
  const float a = degrees * kDegrees;
  return {-std::cos(a), std::sin(a)};
}

void ProjectilePainter::DrawEffect(const engine::GameObject& effect, const Camera& camera) {
  const EffectShape* shape = EffectShape::For(effect.Name());
  // A name without a shape is skipped silently, so this can be called for objects that are not
  // effects.
  if (shape == nullptr) return;
  const engine::Transform* t = effect.transform();
  // The absolute value keeps the size positive for an object mirrored by a negative scale. Only
  // the y scale counts, so uneven scaling does not stretch a shape.
  const float size = shape->size * std::fabs(t->LossyScale().y) * camera.ScaleY();
  // Less than half a pixel would hardly show, so it is not drawn.
  if (size < 0.5f) return;
  const engine::Vector2 centre = camera.ToPixel(engine::Vector2(t->Position()));
  switch (shape->kind) {
    case EffectShape::Kind::Disc: painter_.FillCircle(centre, size / 2, shape->color); break;
    // Rock takes radians but Arrow takes degrees, hence the conversion here and not below.
    case EffectShape::Kind::Rock: Rock(centre, size, t->Rotation() * kDegrees, shape->color); break;
    case EffectShape::Kind::Streak:
    case EffectShape::Kind::Arrow: Arrow(centre, size, t->Rotation(), shape->color); break;
    case EffectShape::Kind::Slug: Slug(centre, size, shape->color); break;
    case EffectShape::Kind::Burst: Burst(centre, size, shape->color); break;
    case EffectShape::Kind::Dust: Dust(centre, size, shape->color); break;
  }
}

// Only points 0 and 1 are read, so the line needs both, and further points would not be drawn.
void ProjectilePainter::DrawBeam(const engine::Line& line, const Camera& camera) {
  const engine::Vector2 from = camera.ToPixel(engine::Vector2(line.WorldPosition(0)));
  const engine::Vector2 to = camera.ToPixel(engine::Vector2(line.WorldPosition(1)));
  // At least one pixel wide, so a thin beam does not vanish when the camera zooms out.
  const float width = std::max(1.0f, line.Width() * camera.ScaleY());
  const engine::Color c = line.GetColor();
  // The glow goes under the core. Its opacity is a share of the line's own, so a fading beam fades
  // as a whole.
  painter_.ThickLine(from, to, width * 1.9f, c.WithAlpha(c.a * 0.3f));
  painter_.ThickLine(from, to, width, c);
  painter_.FillCircle(from, width * 0.9f, Blend(c, engine::Color::White(), 0.5f).WithAlpha(c.a * 0.8f));
  painter_.FillCircle(to, width * 1.2f, c.WithAlpha(c.a * 0.5f));
}

void ProjectilePainter::Rock(engine::Vector2 centre, float size, float radians, const engine::Color& color) {
  // An irregular seven-sided stone whose facets turn with it, lit from above.
  static constexpr float kBumps[] = {1.0f, 0.82f, 0.95f, 0.78f, 1.0f, 0.86f, 0.92f};
  // Must match the number of entries in kBumps, which is indexed by side.
  constexpr int kSides = 7;
  std::vector<engine::Vector2> points;
  points.reserve(kSides);
  for (int i = 0; i < kSides; ++i) {
    const float a = radians + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    const float r = size / 2 * kBumps[i];
    // Sine is subtracted because output y points down; this keeps the tumbling counter-clockwise,
    // as in the world.
    points.push_back({centre.x + std::cos(a) * r, centre.y - std::sin(a) * r});
  }
  painter_.FillPolygon(points, Shade(color, 0.75f));
  // The light patches are offset from the centre without using the angle, so the lit side stays at
  // the upper left while the outline turns.
  painter_.FillCircle({centre.x - size * 0.08f, centre.y - size * 0.1f}, size * 0.3f, color);
  painter_.FillCircle({centre.x - size * 0.14f, centre.y - size * 0.16f}, size * 0.1f, Shade(color, 1.35f));
}

// The given colour reaches only the shaft; head and feathers have fixed colours. At size 40 the
// head is 8.8 pixels long and 7.2 wide, and the shaft 2.4 thick.
void ProjectilePainter::Arrow(engine::Vector2 centre, float size, float degrees, const engine::Color& color) {
  const engine::Vector2 dir = ArrowHeading(degrees);
  const engine::Vector2 side{-dir.y, dir.x};
  const engine::Vector2 head = centre + dir * (size / 2), tail = centre - dir * (size / 2);
  const float shaft = std::max(1.5f, size * 0.06f);
  // The shaft stops 0.15 of the size short of the tip, inside the head's 0.22, so the two join
  // without a gap and the point stays sharp.
  painter_.ThickLine(tail, head - dir * (size * 0.15f), shaft, color);
  painter_.FillPolygon(
      {head, head - dir * (size * 0.22f) + side * (size * 0.09f), head - dir * (size * 0.22f) - side * (size * 0.09f)},
      kArrowHead);
  // The sign mirrors one feather to the other side of the shaft.
  for (const float s : {1.0f, -1.0f})
    painter_.FillPolygon({tail + dir * (size * 0.05f), tail + dir * (size * 0.22f),
                          tail + dir * (size * 0.12f) + side * (s * size * 0.09f),
                          tail - dir * (size * 0.02f) + side * (s * size * 0.09f)},
                         kFletching);
}

void ProjectilePainter::Slug(engine::Vector2 centre, float size, const engine::Color& color) {
  // A tracer: a long faint streak through a hot core.
  const float len = size * 3.5f;
  // These are half widths, so the streak spans seven times the size. It lies level, since no angle
  // is passed in, and its opacity is fixed at 0.35 whatever the colour's own.
  painter_.FillEllipse(centre, len, size * 0.35f, color.WithAlpha(0.35f));
  painter_.FillEllipse(centre, size * 1.1f, size * 0.45f, color);
  painter_.FillCircle(centre, size * 0.3f, engine::Color{1, 1, 0.9f, 1});
}

void ProjectilePainter::Burst(engine::Vector2 centre, float size, const engine::Color& color) {
  const float ray = std::max(1.0f, size * 0.08f);
  for (int i = 0; i < 8; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 4;
    const engine::Vector2 dir{std::cos(a), std::sin(a)};
    // Even rays lie on the axes and reach further than the diagonal ones, giving a star. They
    // start at 0.2, just inside the 0.22 glow, so no gap shows around the centre.
    const float reach = i % 2 ? 0.38f : 0.5f;
    painter_.ThickLine(centre + dir * (size * 0.2f), centre + dir * (size * reach), ray, color);
  }
  painter_.FillCircle(centre, size * 0.22f, color.WithAlpha(color.a * 0.6f));
  painter_.FillCircle(centre, size * 0.12f, Blend(color, engine::Color::White(), 0.6f));
}

void ProjectilePainter::Dust(engine::Vector2 centre, float size, const engine::Color& color) {
  // Puffs of dust on the ground where the unit stood.
  static constexpr float kPuffs[][3] = {{-0.3f, -0.05f, 0.22f},
                                        {0.0f, -0.15f, 0.28f},
                                        {0.28f, -0.04f, 0.2f},
                                        {-0.12f, 0.06f, 0.18f},
                                        {0.16f, 0.08f, 0.16f}};
  // Each row holds x offset, y offset and radius as shares of the size, with negative y upwards.
  // At size 50 the first puff sits 15 pixels left and 2.5 up, with a radius of 11.
  for (const auto& p : kPuffs)
    painter_.FillCircle({centre.x + p[0] * size, centre.y + p[1] * size}, p[2] * size, color);
  painter_.FillEllipse({centre.x, centre.y + size * 0.12f}, size * 0.45f, size * 0.06f, engine::Color{0, 0, 0, 0.2f});
}

}  // namespace render::art
