#pragma once
// The pose of the stand-in figure drawn for an animated unit, worked out from the animation that
// plays and how far into its pass it is: a gentle sway when idle, a stride when running, a
// wind-up and swing that strikes at the hit frame when attacking.
//
// Angles are in radians from straight down, positive toward the way the figure faces.
#include <string>

namespace render {

/// Which movement an animation name stands for.
enum class FigureMotion { Idle, Run, Attack, Death };

struct FigurePose {
  FigureMotion motion = FigureMotion::Idle;
  /// Rise of the hips above their rest height, in figure heights.
  float bob = 0;
  /// Tilt of the upper body toward the facing side.
  float lean = 0;
  float frontLeg = 0, backLeg = 0;
  float frontArm = 0, backArm = 0;
  /// How far into the pass (0..1), and whether the blow or shot of an attack has landed.
  float phase = 0;
  bool struck = false;
  /// How far a dying figure has fallen over backwards (0 standing, 1 flat) and how much of it
  /// is still seen (1 whole, 0 faded away).
  float fall = 0;
  float opacity = 1;

  /// Fraction of an attack pass at which the blow lands when the animation names no hit frame.
  static constexpr float kDefaultHitPhase = 0.6f;
  /// Rest angle of the weapon arm: held a little forward.
  static constexpr float kArmRest = 0.35f;

  /// Death for names with "die", "dead" or "death"; Attack for names with "attack", "atk",
  /// "shoot", "hit" or "skill"; Run for "run", "walk" or "move"; Idle otherwise (case ignored).
  [[nodiscard]] static FigureMotion MotionOf(const std::string& animation);
  /// The pose `phase` (0..1) into one pass of the motion; an attack lands at `hitPhase`.
  [[nodiscard]] static FigurePose Compute(FigureMotion motion, float phase, float hitPhase = kDefaultHitPhase);
};

}  // namespace render
