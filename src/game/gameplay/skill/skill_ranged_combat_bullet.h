#pragma once
// The bullet: a straight shot moved every physics step.
#include "game/gameplay/skill/skill_ranged_combat.h"

namespace game {

/// A ranged skill whose shot moves a pooled projectile every physics step straight toward the
/// aim point by at most `speed` × step length, and hits once it is within 0.1 of it.
class SkillRangedCombatBullet : public SkillRangedCombat {
 public:
  SkillRangedCombatBullet() = default;

  /// Hit frame, sound, straight flight, hit, optional impact effect at the bullet, return.
  engine::Routine ShootProjectileAtTarget() override;

  /// Distance to the aim point at which the bullet lands.
  static constexpr float kHitDistance = 0.1f;
};

}  // namespace game
