/*
 * Checks the curve evaluators against hand-worked points, the written-out Bernstein sum and each
 * other. The fixed-order forms are pinned first, and the n-order form is then compared with them,
 * so a failure in the earlier tests also casts doubt on the later agreement. Parameters outside 0
 * to 1 are expected to give the nearest end point. The last part repeats the comparison with
 * transforms as control points, where the vector forms serve as the reference.
 */
#include "game/bezier/bezier.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::Vector2;

// Compares by component with an absolute tolerance of 1e-5, since different formulas for one curve
// round differently in float. The coordinates here stay below ten, so the tolerance is still wider
// than float rounding.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Bezier, LineLerpClampsTheParameter) {
  const Vector2 p1{1, 2}, p2{5, -2};
  ExpectNear(Bezier::LineLerp(p1, p2, 1.5f), p2);
  ExpectNear(Bezier::LineLerp(p1, p2, -1.0f), p1);
  // A quarter of the way: x = 1 + 0.25 * 4 = 2 and y = 2 - 0.25 * 4 = 1.
  ExpectNear(Bezier::LineLerp(p1, p2, 0.25f), {2, 1});
}

TEST(Bezier, QuadraticCurveRunsFromFirstToLastPointThroughTheControlledMiddle) {
  const Vector2 p0{0, 0}, p1{2, 2}, p2{4, 0};
  ExpectNear(Bezier::QuadraticBezierInterp(p0, p1, p2, 0), p0);
  ExpectNear(Bezier::QuadraticBezierInterp(p0, p1, p2, 1), p2);
  // Halfway the quadratic reaches half the control point's height.
  ExpectNear(Bezier::QuadraticBezierInterp(p0, p1, p2, 0.5f), {2, 1});
  // Without clamping, a parameter of 7 or -3 would extrapolate far outside the control points.
  ExpectNear(Bezier::QuadraticBezierInterp(p0, p1, p2, 7.0f), p2);
  ExpectNear(Bezier::QuadraticBezierInterp(p0, p1, p2, -3.0f), p0);
}

TEST(Bezier, CubicCurveMatchesTheBernsteinForm) {
  const Vector2 p[] = {{0, 0}, {1, 3}, {3, 3}, {4, 0}};
  ExpectNear(Bezier::CubicBezierInterp(p[0], p[1], p[2], p[3], 0), p[0]);
  ExpectNear(Bezier::CubicBezierInterp(p[0], p[1], p[2], p[3], 1), p[3]);
  const float t = 0.3f, u = 1 - t;
  // With t = 0.3 the weights are 0.343, 0.441, 0.189 and 0.027, which sum to 1. The expected point
  // is therefore about (1.116, 1.89).
  const Vector2 expected = p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
  ExpectNear(Bezier::CubicBezierInterp(p[0], p[1], p[2], p[3], t), expected);
}

TEST(Bezier, NOrderCurveAgreesWithTheFixedOrderForms) {
  const Vector2 a{0, 0}, b{1, 3}, c{3, 3}, d{4, 0};
  // Two, three and four points must reduce to the line, quadratic and cubic forms.
  ExpectNear(Bezier::NOrderBezierInterp({a, b}, 0.4f), Bezier::LineLerp(a, b, 0.4f));
  ExpectNear(Bezier::NOrderBezierInterp({a, b, c}, 0.7f), Bezier::QuadraticBezierInterp(a, b, c, 0.7f));
  ExpectNear(Bezier::NOrderBezierInterp({a, b, c, d}, 0.3f), Bezier::CubicBezierInterp(a, b, c, d, 0.3f));
  // The recursive form is called directly here, to show that it clamps as well.
  ExpectNear(Bezier::NOrderBezier_R({a, b, c, d}, 2.0f), d);
  // Five points have no fixed-order counterpart, so the end point is the check.
  ExpectNear(Bezier::NOrderBezierInterp({a, b, c, d, {9, 9}}, 1.0f), {9, 9});
}

TEST(Bezier, NOrderCurveNeedsTwoPoints) {
  for (const std::vector<Vector2>& points : {std::vector<Vector2>{}, std::vector<Vector2>{{1, 1}}}) {
    try {
      (void)Bezier::NOrderBezierInterp(points, 0.5f);
      // This failure is not fatal, so the loop still tries the other point count.
      ADD_FAILURE() << "no error for " << points.size() << " points";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Bezier Curve needs atleast 3 points, or 2 for a linear interpolation");
    }
  }
}

TEST(Bezier, RecursiveFormOfOnePointIsThatPointAndOfNoneAnError) {
  // One point is where the recursion ends, so it is valid here although NOrderBezierInterp rejects
  // it.
  ExpectNear(Bezier::NOrderBezier_R({{2, 3}}, 0.5f), {2, 3});
  EXPECT_THROW((void)Bezier::NOrderBezier_R({}, 0.5f), std::invalid_argument);
}

class BezierTransformTest : public support::EngineTest {
 protected:
  // A transform at world position (x, y), placed under a moved parent so that local and world
  // positions differ.
  const engine::Transform* At(float x, float y) {
    // The parent's offset makes the two kinds of position differ by (10, -10): world (1, 3) is
    // local (-9, 13). The position is set after the parenting so that it is the final world
    // position. The depth of 5 must not influence the 2D result.
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10, -10, 0});
    auto* point = engine::GameObject::Create("Point");
    point->transform()->SetParent(parent->transform(), false);
    point->transform()->SetPosition({x, y, 5});
    return point->transform();
  }
};

TEST_F(BezierTransformTest, TransformFormsUseTheWorldPositions) {
  const Vector2 a{0, 0}, b{1, 3}, c{3, 3}, d{4, 0};
  const engine::Transform *ta = At(a.x, a.y), *tb = At(b.x, b.y), *tc = At(c.x, c.y), *td = At(d.x, d.y);
  ExpectNear(Bezier::QuadraticBezierInterp(ta, tb, tc, 0.7f), Bezier::QuadraticBezierInterp(a, b, c, 0.7f));
  ExpectNear(Bezier::CubicBezierInterp(ta, tb, tc, td, 0.3f), Bezier::CubicBezierInterp(a, b, c, d, 0.3f));
  // The vector type is spelled out to select the transform overload. The parameter -1 also shows
  // that this overload clamps to the first point.
  ExpectNear(Bezier::NOrderBezierInterp(std::vector<const engine::Transform*>{ta, tb, tc, td}, -1.0f), a);
  EXPECT_THROW((void)Bezier::NOrderBezierInterp(std::vector<const engine::Transform*>{ta}, 0.5f),
               std::invalid_argument);
}

}  // namespace
}  // namespace game
