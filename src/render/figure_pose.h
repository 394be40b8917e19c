#pragma once
// The pose of the stand-in figure drawn for an animated unit, worked out from the animation that
// plays and how far into its pass it is: a gentle sway when idle, a stride when running, a
// wind-up and swing that strikes at the hit frame when attacking.
//
// Angles are in radians from straight down, positive toward the way the figure faces.
#include <string>

namespace render {

/// Which movement an animation name stands for.
enum class FigureMotion { Idle, Run, Attack };

struct FigurePose {
  FigureMotion motion = FigureMotion::Idle;
  /// Rise of the hips above their rest height, in figure heights.
  float bob = 0;
  /// Tilt of the upper body toward the facing side.
  float lean = 0;
  float frontLeg = 0, backLeg = 0;
  float frontArm = 0, backArm = 0;

  /// Fraction of an attack pass at which the blow lands when the animation names no hit frame.
  static constexpr float kDefaultHitPhase = 0.6f;
  /// Rest angle of the weapon arm: held a little forward.
  static constexpr float kArmRest = 0.35f;

  /// Attack for names with "attack", "atk", "shoot", "hit" or "skill"; Run for "run", "walk" or
  /// "move"; Idle otherwise (case ignored).
  [[nodiscard]] static FigureMotion MotionOf(const std::string& animation);
  /// The pose `phase` (0..1) into one pass of the motion; an attack lands at `hitPhase`.
  [[nodiscard]] static FigurePose Compute(FigureMotion motion, float phase, float hitPhase = kDefaultHitPhase);
};

}  // namespace render
