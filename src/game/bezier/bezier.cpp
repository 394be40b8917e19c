/*
 * Evaluates Bezier curves by repeated linear interpolation (de Casteljau's algorithm). The curve
 * functions clamp t, gather their control points in a buffer of their own and pass it to Reduce,
 * which overwrites it. Transforms are first turned into points by PositionsOf, which keeps world x
 * and y and drops z. A straight line needs a single lerp and bypasses Reduce.
 */
#include "game/bezier/bezier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/transform.h"

namespace game {
namespace {
constexpr const char* kTooFewPoints = "Bezier Curve needs atleast 3 points, or 2 for a linear interpolation";
}  // namespace

float Bezier::Clamp01(float t) {
  // std::clamp returns a NaN unchanged, which would spread into the resulting point; here it maps
  // to the start of the curve.
  if (std::isnan(t)) return 0.0f;
  return std::clamp(t, 0.0f, 1.0f);
}

engine::Vector2 Bezier::LineLerp(engine::Vector2 p1, engine::Vector2 p2, float t) {
  return engine::Vector2::Lerp(p1, p2, Clamp01(t));
}

engine::Vector2 Bezier::QuadraticBezierInterp(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, float t) {
  std::array<engine::Vector2, 3> points{p1, p2, p3};  // a shot's curve, every frame: no allocation
  return Reduce(points, Clamp01(t));
}

engine::Vector2 Bezier::QuadraticBezierInterp(const engine::Transform* p1, const engine::Transform* p2,
                                              const engine::Transform* p3, float t) {
  std::vector<engine::Vector2> positions = PositionsOf({p1, p2, p3});
  return Reduce(positions, Clamp01(t));
}

engine::Vector2 Bezier::CubicBezierInterp(const engine::Transform* p1, const engine::Transform* p2,
                                          const engine::Transform* p3, const engine::Transform* p4, float t) {
  std::vector<engine::Vector2> positions = PositionsOf({p1, p2, p3, p4});
  return Reduce(positions, Clamp01(t));
}

engine::Vector2 Bezier::CubicBezierInterp(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                          engine::Vector2 p4, float t) {
  std::array<engine::Vector2, 4> points{p1, p2, p3, p4};
  return Reduce(points, Clamp01(t));
}

engine::Vector2 Bezier::NOrderBezierInterp(const std::vector<engine::Vector2>& points, float t) {
  if (points.size() < 2) throw std::invalid_argument(kTooFewPoints);
  // Reduce works in place, so the caller's points are copied first.
  std::vector<engine::Vector2> work = points;
  return Reduce(work, Clamp01(t));
}

engine::Vector2 Bezier::NOrderBezierInterp(const std::vector<const engine::Transform*>& points, float t) {
  if (points.size() < 2) throw std::invalid_argument(kTooFewPoints);
  std::vector<engine::Vector2> positions = PositionsOf(points);
  return Reduce(positions, Clamp01(t));
}

std::vector<engine::Vector2> Bezier::PositionsOf(const std::vector<const engine::Transform*>& transforms) {
  std::vector<engine::Vector2> positions;
  positions.reserve(transforms.size());
  for (const engine::Transform* transform : transforms) {
    // A null entry stops the whole curve, since leaving it out would silently lower the order and
    // change the shape.
    if (transform == nullptr) throw std::invalid_argument("Bezier: a curve point has no transform");
    const engine::Vector3 world = transform->Position();
    positions.emplace_back(world.x, world.y);
  }
  return positions;
}

// Taking the points by value gives Reduce its scratch copy. A single point is accepted here,
// unlike in NOrderBezierInterp, and comes back unchanged.
engine::Vector2 Bezier::NOrderBezier_R(std::vector<engine::Vector2> points, float t) {
  if (points.empty()) throw std::invalid_argument(kTooFewPoints);
  return Reduce(points, Clamp01(t));
}

// One level of lerps per pass, in place, until one point is left; `t` is already clamped.
engine::Vector2 Bezier::Reduce(std::span<engine::Vector2> points, float t) {
  for (std::size_t n = points.size(); n > 1; --n) {
    // Ascending order matters: points[i + 1] must still hold the previous level's value when
    // points[i] is overwritten. For x values 0, 10, 40 at t = 0.5 the first pass leaves 5, 25 and
    // the second 15.
    for (std::size_t i = 0; i + 1 < n; ++i) points[i] = engine::Vector2::Lerp(points[i], points[i + 1], t);
  }
  // Needs at least one point; the callers either pass a fixed number or throw on an empty list
  // beforehand.
  return points.front();
}

}  // namespace game
