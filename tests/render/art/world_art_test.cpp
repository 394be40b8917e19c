// The world's art as numbers: arrows point the way they fly, and the backdrop's layers follow
// the camera by their parallax.
#include <gtest/gtest.h>

#include "render/art/backdrop_painter.h"
#include "render/art/projectile_painter.h"
#include "render/camera.h"

namespace {

using render::art::BackdropPainter;
using render::art::ProjectilePainter;

TEST(ProjectilePainter, AnArrowPointsTheWayItFlies) {
  // The game turns an arrow to its flight direction plus 180 degrees (its art points along -x).
  struct Case {
    float flightDegrees;
    engine::Vector2 onOutput;  // y down
  };
  const Case cases[] = {{0, {1, 0}}, {180, {-1, 0}}, {45, {0.7071f, -0.7071f}}, {-60, {0.5f, 0.866f}}};
  for (const Case& c : cases) {
    const engine::Vector2 heading = ProjectilePainter::ArrowHeading(c.flightDegrees + 180);
    EXPECT_NEAR(heading.x, c.onOutput.x, 1e-3f) << c.flightDegrees;
    EXPECT_NEAR(heading.y, c.onOutput.y, 1e-3f) << c.flightDegrees;
  }
}

TEST(BackdropPainter, LayersFollowTheCameraByTheirParallax) {
  constexpr int kWidth = 1280, kHeight = 720;
  const render::Camera centred = render::Camera::World(kWidth, kHeight);
  EXPECT_FLOAT_EQ(BackdropPainter::LayerShift(centred, kWidth, kHeight, BackdropPainter::kFarParallax), 0);
  // The same camera moved 4 units to the right: the far layer is carried along most of the way
  // (so it seems to move slowly), the near one half way, a layer of parallax 1 not at all.
  const float scale = centred.ScaleX();
  const render::Camera moved(scale, scale, kWidth / 2.0f - 4 * scale, kHeight / 2.0f + 1.2f * scale);
  EXPECT_NEAR(BackdropPainter::LayerShift(moved, kWidth, kHeight, BackdropPainter::kFarParallax), 3.4f, 1e-3f);
  EXPECT_NEAR(BackdropPainter::LayerShift(moved, kWidth, kHeight, BackdropPainter::kNearParallax), 2.0f, 1e-3f);
  EXPECT_NEAR(BackdropPainter::LayerShift(moved, kWidth, kHeight, 1.0f), 0.0f, 1e-3f);
}

}  // namespace
