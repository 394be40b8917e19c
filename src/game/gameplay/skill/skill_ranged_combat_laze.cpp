#include "game/gameplay/skill/skill_ranged_combat_laze.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/line.h"

namespace game {

engine::Routine SkillRangedCombatLaze::ShootProjectileAtTarget() {
  // Runs on the process-wide runner: the unit may be pooled or destroyed meanwhile.
  engine::WeakRef<SkillRangedCombatLaze> self(this);
  const auto hit = std::make_shared<HitFrame>();
  co_yield WaitForShotHitFrame(hit);
  if (!self || !hit->raised) co_return;  // gone, or a later shot took the hit frame
  PlayAttackSound();
  const engine::Vector3 start = projectileObject ? projectileObject->transform()->Position() : ShootPosition();
  const engine::Vector3 end = TargetPosition(start);
  if (laze) {
    laze->gameObject()->SetActive(true);
    laze->SetPosition(0, {start.x, start.y, 0});
    laze->SetPosition(1, {end.x, end.y, 0});
  }
  HitTarget();
  ShowImpact(end);
  co_yield engine::WaitForSeconds{kBeamSeconds};
  if (self && laze) laze->gameObject()->SetActive(false);
}

}  // namespace game
