#pragma once
// The melee attack: swing, hit at the animation's hit frame, pause, repeat.
#include <memory>

#include "engine/core/object.h"
#include "game/gameplay/skill/skill_base.h"

namespace engine {
class GameObject;
}

namespace game {

/// Close-combat skill. Each swing plays the attack sound, shows `effectAttack` for 1.5 s of real
/// time, plays the attack animation once, hits the target at the hit frame, then waits the
/// unit's `durationSkill` of game time. A stop is seen only before a swing, so the current
/// swing, hit and pause always finish first.
class SkillMeleeComba : public SkillBase {
 public:
  SkillMeleeComba() = default;

  /// Stores the target, clears both stop flags and runs the attack loop to its end.
  engine::Routine Play(std::shared_ptr<Charactor> target) override;
  /// Requests the stop, waits until the loop has ended, then shows the run animation.
  engine::Routine Stop() override;

  /// Hit effect shown at each swing (a scene object of the unit), may be null.
  engine::WeakRef<engine::GameObject> effectAttack;
  /// A stop has been requested.
  bool isStopSkill = false;
  /// The attack loop has ended after a stop request.
  bool skillStop = false;

  /// Real seconds the hit effect stays visible.
  static constexpr double kEffectSeconds = 1.5;

 private:
  engine::Routine Attack();
};

}  // namespace game
