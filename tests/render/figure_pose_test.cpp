/*
 * Pins down how a figure moves: an animation's name picks a motion, and Compute turns that motion
 * and a phase from 0 to 1 into limb angles, lean and bob. An attack also takes the phase at which
 * its blow lands. Most checks are signs and bounds, so the art can be tuned within them.
 */
#include "render/figure_pose.h"

#include <gtest/gtest.h>

namespace {

using render::FigureMotion;
using render::FigurePose;

// Case does not matter and part of the name is enough: "Walk_1" runs and "ATK2" attacks.
// "run_attack" fits both motions and has to come out as Attack. An empty name falls back to Idle.
TEST(FigurePose, AnimationNamesChooseTheMotion) {
  const std::pair<const char*, FigureMotion> cases[] = {
      {"idle", FigureMotion::Idle},         {"", FigureMotion::Idle},
      {"stand", FigureMotion::Idle},        {"run", FigureMotion::Run},
      {"Walk_1", FigureMotion::Run},        {"move", FigureMotion::Run},
      {"attack", FigureMotion::Attack},     {"ATK2", FigureMotion::Attack},
      {"shoot", FigureMotion::Attack},      {"skill_1", FigureMotion::Attack},
      {"run_attack", FigureMotion::Attack},
  };
  for (const auto& [name, motion] : cases) EXPECT_EQ(FigurePose::MotionOf(name), motion) << name;
}

TEST(FigurePose, RunningLegsStrideInTurnAndArmsSwingAgainstThem) {
  const FigurePose quarter = FigurePose::Compute(FigureMotion::Run, 0.25f);
  const FigurePose threeQuarters = FigurePose::Compute(FigureMotion::Run, 0.75f);
  EXPECT_GT(quarter.frontLeg, 0.4f);
  EXPECT_LT(quarter.backLeg, -0.4f);
  EXPECT_NEAR(threeQuarters.frontLeg, -quarter.frontLeg, 1e-4f);
  // A negative product means opposite signs, whatever the size of the two angles.
  EXPECT_LT(quarter.backArm * quarter.backLeg, 0.0f) << "the back arm swings against the back leg";
  // The cycle joins up.
  EXPECT_NEAR(FigurePose::Compute(FigureMotion::Run, 0).frontLeg, FigurePose::Compute(FigureMotion::Run, 1).frontLeg,
              1e-4f);
}

TEST(FigurePose, AttackWindsUpThenStrikesForwardAtTheHitFrame) {
  const float hit = 0.6f;
  const FigurePose start = FigurePose::Compute(FigureMotion::Attack, 0, hit);
  // With the hit at 0.6 this is phase 0.42, before the blow, when the arm is drawn back furthest
  // from rest.
  const FigurePose windUp = FigurePose::Compute(FigureMotion::Attack, hit * 0.7f, hit);
  const FigurePose blow = FigurePose::Compute(FigureMotion::Attack, hit, hit);
  const FigurePose end = FigurePose::Compute(FigureMotion::Attack, 1, hit);
  EXPECT_NEAR(start.frontArm, FigurePose::kArmRest, 1e-4f);
  EXPECT_LT(windUp.frontArm, -2.0f) << "raised behind the head";
  EXPECT_GT(blow.frontArm, 1.3f) << "thrust forward";
  EXPECT_GT(blow.lean, 0.0f);
  EXPECT_NEAR(end.frontArm, FigurePose::kArmRest, 1e-4f);
  // Another hit frame moves the blow with it.
  EXPECT_GT(FigurePose::Compute(FigureMotion::Attack, 0.3f, 0.3f).frontArm, 1.3f);
  // The same phase with the hit at 0.8 is still in the wind-up, so the arm angle is negative where
  // the line above has it thrust forward.
  EXPECT_LT(FigurePose::Compute(FigureMotion::Attack, 0.3f, 0.8f).frontArm, 0.0f);
}

TEST(FigurePose, IdleSwaysGentlyAndOddPhasesAreSafe) {
  for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
    const FigurePose p = FigurePose::Compute(FigureMotion::Idle, phase);
    EXPECT_LT(std::abs(p.bob), 0.02f);
    EXPECT_LT(std::abs(p.lean), 0.05f);
  }
  EXPECT_NE(FigurePose::Compute(FigureMotion::Idle, 0.25f).bob, FigurePose::Compute(FigureMotion::Idle, 0.75f).bob);
  // A NaN phase has to act as phase 0. NaN compares unequal even to itself, so the exact
  // comparison below would fail if it leaked into the angle.
  const FigurePose nan = FigurePose::Compute(FigureMotion::Run, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(nan.frontLeg, FigurePose::Compute(FigureMotion::Run, 0).frontLeg);
  EXPECT_EQ(FigurePose::Compute(FigureMotion::Run, 7).frontLeg, FigurePose::Compute(FigureMotion::Run, 1).frontLeg);
}

}  // namespace
