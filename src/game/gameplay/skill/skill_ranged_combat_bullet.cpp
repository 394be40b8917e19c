/*
 * Flies a shot as a coroutine: it waits for the hit frame, steps a position toward the target,
 * then deals the hit and gives the projectile back. The position lives in the routine, so the shot
 * still lands if the projectile disappears on the way.
 */
#include "game/gameplay/skill/skill_ranged_combat_bullet.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "game/common/pool_manager.h"
#include "game/gameplay/army/target_point.h"

namespace game {
engine::Routine SkillRangedCombatBullet::ShootProjectileAtTarget() {
  // Runs on the process-wide runner: the unit may be pooled or destroyed during the flight.
  engine::WeakRef<SkillRangedCombatBullet> self(this);
  const auto hit = std::make_shared<HitFrame>();
  co_yield WaitForShotHitFrame(hit);
  if (!self || !hit->raised) co_return;  // gone, or a later shot took the hit frame
  PlayAttackSound();
  // Copied now because the despawn below runs when self is gone and its members can no longer be
  // read.
  const engine::Prefab* prefab = projectileTemplate;
  engine::WeakRef<engine::GameObject> projectile(SpawnProjectile());
  engine::Vector3 position = ShootPosition();
  engine::Vector3 aim = TargetPosition(position);
  for (;;) {
    aim = TargetPosition(aim);
    position = TargetPoint::StepToward(position, aim, speed * engine::Time::FixedDeltaTime());
    if (projectile) projectile->transform()->SetPosition(position);
    if (engine::Vector2::Distance(engine::Vector2(position), engine::Vector2(aim)) <= kHitDistance) break;
    co_yield engine::WaitForFixedUpdate{};
    // Tested right after resuming, before any member is used; without the unit the flight ends
    // with no hit.
    if (!self) {
      if (PoolManager* pool = PoolManager::Instance(); pool && projectile) pool->DeSpawn(prefab, projectile.get());
      co_return;
    }
  }
  HitTarget();
  if (effectDead != nullptr) ShowImpact(position);
  ReturnProjectile(projectile);
}

}  // namespace game
