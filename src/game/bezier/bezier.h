#pragma once
// Bézier curve evaluation by De Casteljau's construction, for projectile arcs.
#include <span>
#include <vector>

#include "engine/core/vector.h"

namespace engine {
class Transform;
}

namespace game {

/// Curve points on the 2D plane of the battle. Every routine clamps `t` to [0, 1] once, on entry.
class Bezier {
 public:
  Bezier() = delete;

  /// p1 + (p2 - p1) * t.
  [[nodiscard]] static engine::Vector2 LineLerp(engine::Vector2 p1, engine::Vector2 p2, float t);
  /// Point of the quadratic curve with control point p2.
  [[nodiscard]] static engine::Vector2 QuadraticBezierInterp(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                                             float t);
  /// The same over the world positions (x, y) of three transforms; throws std::invalid_argument
  /// for a null transform.
  [[nodiscard]] static engine::Vector2 QuadraticBezierInterp(const engine::Transform* p1, const engine::Transform* p2,
                                                             const engine::Transform* p3, float t);
  /// Point of the cubic curve with control points p2 and p3.
  [[nodiscard]] static engine::Vector2 CubicBezierInterp(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                                         engine::Vector2 p4, float t);
  /// The same over the world positions (x, y) of four transforms; throws std::invalid_argument
  /// for a null transform.
  [[nodiscard]] static engine::Vector2 CubicBezierInterp(const engine::Transform* p1, const engine::Transform* p2,
                                                         const engine::Transform* p3, const engine::Transform* p4,
                                                         float t);
  /// Point of the curve of any order over `points`; throws std::invalid_argument with fewer than 2 points.
  [[nodiscard]] static engine::Vector2 NOrderBezierInterp(const std::vector<engine::Vector2>& points, float t);
  /// The same over the world positions (x, y) of the transforms; throws std::invalid_argument
  /// with fewer than 2 transforms or for a null one.
  [[nodiscard]] static engine::Vector2 NOrderBezierInterp(const std::vector<const engine::Transform*>& points, float t);
  /// De Casteljau's construction over `points`: the lerp of two points, else the same rule over the
  /// lerps of each consecutive pair. A single point is its own curve; no points throws like above.
  [[nodiscard]] static engine::Vector2 NOrderBezier_R(std::vector<engine::Vector2> points, float t);

 private:
  static float Clamp01(float t);
  static std::vector<engine::Vector2> PositionsOf(const std::vector<const engine::Transform*>& transforms);
  // Reduces the points in place.
  static engine::Vector2 Reduce(std::span<engine::Vector2> points, float t);
};

}  // namespace game
