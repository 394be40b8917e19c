/*
 * Maps an animation name and a progress fraction to the joint angles of the drawn figure. MotionOf
 * sorts the name into a motion, and Compute cleans the phase, passes it to the builder for that
 * motion and records it in the result. The builders work only from their arguments and keep
 * nothing between calls, so a pose can be asked for at any phase in any order.
 */
#include "render/figure_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace render {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
/// The weapon arm raised behind the head at the top of the wind-up.
constexpr float kArmRaised = -2.4f;
/// The weapon arm thrust forward when the blow lands.
constexpr float kArmStrike = 1.5f;

// Eases from 0 to 1 with no jolt at either end. Callers rely on the clamp: Death and Attack pass
// values below 0 or above 1 to hold a pose still.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

FigurePose Idle(float phase) {
  const float s = std::sin(kTau * phase);
  FigurePose p;
  p.motion = FigureMotion::Idle;
  p.bob = 0.012f * s;
  p.lean = 0.03f * s;
  p.frontLeg = 0.06f;
  p.backLeg = -0.06f;
  p.frontArm = FigurePose::kArmRest + 0.05f * s;
  p.backArm = -0.15f - 0.05f * s;
  return p;
}

FigurePose Run(float phase) {
  const float s = std::sin(kTau * phase);
  FigurePose p;
  p.motion = FigureMotion::Run;
  // Highest as the legs pass each other (phase 0 and 0.5), lowest at full stride (0.25 and 0.75),
  // so two rises a pass.
  p.bob = 0.03f * std::fabs(std::cos(kTau * phase));
  p.lean = 0.15f;
  p.frontLeg = 0.5f * s;
  p.backLeg = -0.5f * s;
  p.frontArm = FigurePose::kArmRest - 0.35f * s;
  p.backArm = 0.4f * s;
  return p;
}

FigurePose Attack(float phase, float hit) {
  // Keeps windEnd, hit - windEnd and 1 - hit above zero, since each is a divisor below. A hit of
  // 0.6 ends the wind-up at 0.42.
  hit = std::clamp(hit, 0.05f, 0.95f);
  const float windEnd = hit * 0.7f;
  FigurePose p;
  p.motion = FigureMotion::Attack;
  p.frontLeg = 0.3f;
  p.backLeg = -0.35f;
  p.backArm = -0.4f;
  p.struck = phase >= hit;
  if (phase <= windEnd) {
    const float t = Smooth(phase / windEnd);
    p.frontArm = Lerp(FigurePose::kArmRest, kArmRaised, t);
    p.lean = Lerp(0.0f, -0.12f, t);
  } else if (phase <= hit) {
    const float t = Smooth((phase - windEnd) / (hit - windEnd));
    p.frontArm = Lerp(kArmRaised, kArmStrike, t);
    p.lean = Lerp(-0.12f, 0.25f, t);
  } else {
    // Hold the blow a moment, then come back to rest by the end of the pass.
    const float t = Smooth((phase - hit) / (1 - hit) * 1.5f - 0.5f);
    // With hit 0.6, t stays 0 until phase 0.733 and reaches 1 at phase 1.
    p.frontArm = Lerp(kArmStrike, FigurePose::kArmRest, t);
    p.lean = Lerp(0.25f, 0.0f, t);
  }
  return p;
}

FigurePose Death(float phase) {
  // Knocked back off the feet in the first half, lying still while fading in the second.
  const float t = Smooth(phase * 2);
  FigurePose p;
  p.motion = FigureMotion::Death;
  p.fall = t;
  p.frontLeg = Lerp(0.0f, 0.5f, t);
  p.backLeg = Lerp(0.0f, 0.2f, t);
  p.frontArm = Lerp(FigurePose::kArmRest, 2.6f, t);
  p.backArm = Lerp(-0.15f, 2.2f, t);
  // Whole until phase 0.5, half seen at 0.75, gone at 1.
  p.opacity = 1 - Smooth((phase - 0.5f) * 2);
  return p;
}

}  // namespace

// The first matching group wins, so "run_attack" is an Attack.
FigureMotion FigurePose::MotionOf(const std::string& animation) {
  std::string lower(animation);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* w : {"die", "dead", "death"})
    if (Has(lower, w)) return FigureMotion::Death;
  for (const char* w : {"attack", "atk", "shoot", "hit", "skill"})
    if (Has(lower, w)) return FigureMotion::Attack;
  for (const char* w : {"run", "walk", "move"})
    if (Has(lower, w)) return FigureMotion::Run;
  return FigureMotion::Idle;
}

FigurePose FigurePose::Compute(FigureMotion motion, float phase, float hitPhase) {
  // The finite test comes first because clamp would let a NaN through.
  phase = std::isfinite(phase) ? std::clamp(phase, 0.0f, 1.0f) : 0.0f;
  FigurePose pose;
  switch (motion) {
    case FigureMotion::Run: pose = Run(phase); break;
    case FigureMotion::Attack: pose = Attack(phase, hitPhase); break;
    case FigureMotion::Death: pose = Death(phase); break;
    case FigureMotion::Idle: pose = Idle(phase); break;
  }
  pose.phase = phase;
  return pose;
}

}  // namespace render
