/*
 * Runs the melee attack as one sequential loop that Play starts and awaits, while Stop raises a
 * flag and waits for the loop to answer it.
 */
#include "game/gameplay/skill/skill_melee_comba.h"

#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/timed_effect.h"

namespace game {

engine::Routine SkillMeleeComba::Play(std::shared_ptr<Charactor> newTarget) {
  BeginLoop(std::move(newTarget), isStopSkill, skillStop);
  co_yield Attack();
}

engine::Routine SkillMeleeComba::Stop() { co_yield StopLoop(isStopSkill, skillStop); }

engine::Routine SkillMeleeComba::Attack() {
  for (;;) {
    if (EndLoopIfStopped(isStopSkill, skillStop)) co_return;
    PlayAttackSound();
    TimedEffect::ShowFor(effectAttack, kEffectSeconds);
    if (mySelf != nullptr) mySelf->PlayAttack(false);
    // The loop, and any Stop waiting on it, stays here until the hit frame comes.
    co_yield WaitForHitFrame();
    HitTarget();
    co_yield engine::WaitForSeconds{DurationSkill()};
  }
}

}  // namespace game
