/*
 * Turns a projectile in flight by sampling its curve slightly ahead of the current time and
 * measuring the angle from where the projectile really is.
 */
#include "game/gameplay/skill/skill_ranged_combat_arow.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "game/bezier/bezier.h"

namespace game {

void SkillRangedCombatArow::AnimationProjectile(engine::Transform* projectile, float time, engine::Vector2 p1) {
  if (projectile == nullptr) return;
  // With speed 2 the flight lasts 0.5 s, so time 0.23 samples the curve at 0.25 / 0.5 = 0.5; a
  // speed of zero or less samples its end.
  const double flight = speed > 0 ? 1.0 / speed : 0.0;
  const float ahead = flight > 0 ? static_cast<float>((time + 0.02) / flight) : 1.0f;
  const engine::Vector2 p0(ShootPosition());
  const engine::Vector2 p2(TargetPosition(ShootPosition()));
  const engine::Vector2 q = Bezier::QuadraticBezierInterp(p0, p1, p2, ahead);
  const engine::Vector2 direction = q - engine::Vector2(projectile->Position());
  const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
  projectile->SetRotation(degrees + 180.0f);
}

}  // namespace game
