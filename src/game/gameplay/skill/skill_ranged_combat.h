#pragma once
// The ranged attack: a shot every `durationSkill`, each flying on its own along a curve.
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "game/gameplay/skill/skill_base.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

/// Ranged skill. Its loop plays the attack animation, aims at the target (`targetPos`) and starts
/// a shot as an independent routine on the process-wide runner every `durationSkill` seconds of
/// game time; shots overlap, and a new shot replaces the pending hit callback of the view. The
/// shot of this class waits for the hit frame, then flies a pooled projectile along a quadratic
/// curve one world unit above the midpoint for 1 ÷ `speed` seconds of game time, spinning it, and
/// hits whatever the skill targets when it lands.
class SkillRangedCombat : public SkillBase {
 public:
  SkillRangedCombat() = default;

  /// Stores the target, clears both stop flags and runs the attack loop to its end.
  engine::Routine Play(std::shared_ptr<Charactor> target) override;
  /// Requests the stop, waits until the loop has ended, then shows the run animation.
  engine::Routine Stop() override;

  /// One shot, from its hit frame to its impact.
  virtual engine::Routine ShootProjectileAtTarget();
  /// Turns the projectile in flight; `time` is the flight time so far and `p1` the curve's
  /// control point. Here: spins it by `speedRote` degrees per second of game time.
  virtual void AnimationProjectile(engine::Transform* projectile, float time, engine::Vector2 p1);

  /// The curve's control point: the midpoint of p0 and p2, one world unit higher.
  [[nodiscard]] static engine::Vector2 CaculateP1(engine::Vector2 p0, engine::Vector2 p2);

  /// Template of the pooled projectile.
  const engine::Prefab* projectileTemplate = nullptr;
  /// Where projectiles start (an object of the unit).
  engine::WeakRef<engine::GameObject> shootPoint;
  /// Pooled impact effect template; null for none.
  const engine::Prefab* effectDead = nullptr;
  /// Curve and arrow: flights per second (a flight lasts 1 ÷ speed s); bullet: world units per second.
  float speed = 1;
  /// Spin of the curved projectile, degrees per second.
  float speedRote = 360;
  /// A stop has been requested.
  bool isStopSkill = false;
  /// The attack loop has ended after a stop request.
  bool skillStop = false;
  /// The object whose position is the current aim point of the shots; null when the target has none.
  engine::WeakRef<engine::GameObject> targetPos;

  /// Real seconds an impact effect stays before it goes back to the pool.
  static constexpr double kEffectSeconds = 2.0;

 protected:
  /// Position of `shootPoint` (of this object when it is not set).
  [[nodiscard]] engine::Vector3 ShootPosition() const;
  /// Position of `targetPos`, or `fallback` when there is none.
  [[nodiscard]] engine::Vector3 TargetPosition(engine::Vector3 fallback) const;
  /// A projectile from the pool, unrotated, at `shootPoint`; null without a template or pool.
  engine::GameObject* SpawnProjectile() const;
  /// Hands a projectile back to the pool (a destroyed one is ignored).
  void ReturnProjectile(const engine::WeakRef<engine::GameObject>& projectile) const;
  /// Shows `effectDead` from the pool at `position` for `kEffectSeconds` of real time.
  void ShowImpact(engine::Vector3 position) const;

 private:
  engine::Routine Attack();
};

}  // namespace game
