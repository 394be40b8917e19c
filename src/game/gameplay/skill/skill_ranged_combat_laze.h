#pragma once
// The beam: an instant hit drawn as a line for a moment.
#include "engine/core/object.h"
#include "game/gameplay/skill/skill_ranged_combat.h"

namespace engine {
class Line;
}

namespace game {

/// A ranged skill whose shot, at the hit frame, shows `laze` from the beam's start to the aim
/// point, hits at once, shows an impact effect at the aim point for 2 s of real time and hides
/// the beam 0.2 s of game time later.
class SkillRangedCombatLaze : public SkillRangedCombat {
 public:
  SkillRangedCombatLaze() = default;

  /// Hit frame, sound, beam, hit, impact effect, beam hidden after `kBeamSeconds`.
  engine::Routine ShootProjectileAtTarget() override;

  /// The beam (a line on its own object, hidden between shots).
  engine::WeakRef<engine::Line> laze;
  /// The object whose position is the beam's start (the beam has no projectile template).
  engine::WeakRef<engine::GameObject> projectileObject;

  /// Game seconds the beam stays visible.
  static constexpr double kBeamSeconds = 0.2;
};

}  // namespace game
