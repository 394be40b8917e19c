/*
 * Fires projectiles from an attack loop that does not wait for them to land. Attack refreshes the
 * aim object and launches each shot as a separate routine, which waits for its hit frame, takes a
 * projectile from the pool, steers it each frame and returns it on impact. Shots share the skill's
 * target and aim object, so those in flight follow later changes to either.
 */
#include "game/gameplay/skill/skill_ranged_combat.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "game/bezier/bezier.h"
#include "game/common/pool_manager.h"
#include "game/common/yielder.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/target_point.h"
#include "game/gameplay/army/timed_effect.h"

namespace game {

engine::Routine SkillRangedCombat::Play(std::shared_ptr<Charactor> newTarget) {
  BeginLoop(std::move(newTarget), isStopSkill, skillStop);
  co_yield Attack();
}

engine::Routine SkillRangedCombat::Stop() { co_yield StopLoop(isStopSkill, skillStop); }

engine::Routine SkillRangedCombat::Attack() {
  for (;;) {
    // Ending the loop clears the target but not the shots in flight: they still land, and deal no
    // damage unless a new target has been set by then.
    if (EndLoopIfStopped(isStopSkill, skillStop)) co_return;
    if (mySelf != nullptr) mySelf->PlayAttack(false);
    targetPos = TargetPoint::AimObjectOf(target.get());
    // Shots overlap: each flies on its own while the loop waits for the next one.
    Yielder::Run(ShootProjectileAtTarget());
    co_yield engine::WaitForSeconds{DurationSkill()};
  }
}

engine::Routine SkillRangedCombat::ShootProjectileAtTarget() {
  // Runs on the process-wide runner: the unit may be pooled or destroyed during the flight.
  engine::WeakRef<SkillRangedCombat> self(this);
  const auto hit = std::make_shared<HitFrame>();
  co_yield WaitForShotHitFrame(hit);
  if (!self || !hit->raised) co_return;  // gone, or a later shot took the hit frame
  PlayAttackSound();
  // Copied to a local so that the projectile can go back to the right pool even after the skill is
  // gone.
  const engine::Prefab* prefab = projectileTemplate;
  engine::WeakRef<engine::GameObject> projectile(SpawnProjectile());
  // Speed 2 gives a flight of 0.5 s. A speed of zero or less gives 0, so the shot lands on the
  // first pass, before t / flight could divide by zero.
  const double flight = speed > 0 ? 1.0 / speed : 0.0;
  engine::Vector3 aim = TargetPosition(ShootPosition());
  double t = 0;
  for (;;) {
    // Must come first in each pass: everything below uses members, which are gone once the skill
    // is destroyed.
    if (!self) {
      if (PoolManager* pool = PoolManager::Instance(); pool && projectile) pool->DeSpawn(prefab, projectile.get());
      co_return;
    }
    if (t >= flight) {
      HitTarget();
      if (effectDead != nullptr) ShowImpact(TargetPosition(aim));
      ReturnProjectile(projectile);
      co_return;
    }
    // The curve is rebuilt every frame, so the shot follows a moving target.
    const engine::Vector2 p0(ShootPosition());
    // The previous aim is the fallback, so when the aim object disappears the shot carries on to
    // its last known position.
    aim = TargetPosition(aim);
    const engine::Vector2 p2(aim);
    const engine::Vector2 p1 = CaculateP1(p0, p2);
    if (projectile) {
      const engine::Vector2 point = Bezier::QuadraticBezierInterp(p0, p1, p2, static_cast<float>(t / flight));
      projectile->transform()->SetPosition({point.x, point.y, 0});
    }
    t += engine::Time::DeltaTime();
    if (projectile) AnimationProjectile(projectile->transform(), static_cast<float>(t), p1);
    co_yield engine::NextFrame{};
  }
}

void SkillRangedCombat::AnimationProjectile(engine::Transform* projectile, float /*time*/, engine::Vector2 /*p1*/) {
  if (projectile == nullptr) return;
  projectile->SetLocalRotation(projectile->LocalRotation() + speedRote * engine::Time::DeltaTime());
}

engine::Vector2 SkillRangedCombat::CaculateP1(engine::Vector2 p0, engine::Vector2 p2) {
  // From (0, 0) to (4, 2) the control point is (2, 2): midpoint height 1, plus 1.
  return {(p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f + 1.0f};
}

engine::Vector3 SkillRangedCombat::ShootPosition() const {
  return shootPoint ? shootPoint->transform()->Position() : transform()->Position();
}

engine::Vector3 SkillRangedCombat::TargetPosition(engine::Vector3 fallback) const {
  return targetPos && !targetPos->IsDestroyed() ? targetPos->transform()->Position() : fallback;
}

engine::GameObject* SkillRangedCombat::SpawnProjectile() const {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr || projectileTemplate == nullptr) return nullptr;
  engine::GameObject* projectile = pool->Spawn(projectileTemplate);
  if (projectile == nullptr) return nullptr;
  // A pooled projectile can still carry the spin of its last flight.
  projectile->transform()->SetRotation(0);
  projectile->transform()->SetPosition(ShootPosition());
  return projectile;
}

void SkillRangedCombat::ReturnProjectile(const engine::WeakRef<engine::GameObject>& projectile) const {
  PoolManager* pool = PoolManager::Instance();
  // The weak reference may have gone empty during the flight, so it is tested before use.
  if (pool != nullptr && projectile && !projectile->IsDestroyed()) pool->DeSpawn(projectileTemplate, projectile.get());
}

void SkillRangedCombat::ShowImpact(engine::Vector3 position) const {
  // The caller checks that effectDead is set before coming here.
  TimedEffect::SpawnFromPool(effectDead, position, kEffectSeconds);
}

}  // namespace game
