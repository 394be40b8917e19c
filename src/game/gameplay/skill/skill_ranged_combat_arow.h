#pragma once
// The arrow: a curved shot that points along its path.
#include "game/gameplay/skill/skill_ranged_combat.h"

namespace game {

/// A curved shot whose projectile is turned, every frame, toward the point of its curve 0.02 s
/// ahead (plus 180 degrees, as the arrow pictures point backwards).
class SkillRangedCombatArow : public SkillRangedCombat {
 public:
  SkillRangedCombatArow() = default;

  /// Sets the rotation to the angle toward the curve point at (time + 0.02) ÷ (1 ÷ speed), + 180.
  void AnimationProjectile(engine::Transform* projectile, float time, engine::Vector2 p1) override;
};

}  // namespace game
