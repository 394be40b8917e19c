// The melee skill driven through the attack component: hit frame, pause, stop.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/skill/skill_melee_comba.h"
#include "game/gameplay/statemachine/state_atk.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/masterdata/unit_skeletons.h"
#include "game/model/army.h"
#include "support/unit_battle_fixture.h"

namespace {

using game::Team;

// Seconds from the start of a swing to its hit; the tests build their time steps around it.
constexpr double kHit = game::UnitSkeletons::kAttackHitFrame;

class SkillMelee : public support::UnitBattleTest {
 protected:
  SkillMelee() {
    // With 1000 HP the victim outlives each test's hits of 6, and Lost can count them as damage.
    victim = Spawn(1, Team::Enemy, {0.5f, 0, 0}, [](game::Army& a) { a.Hp() = 1000; });
    attacker = Spawn(1, Team::Character, {0, 0, 0});  // atk 6, durationSkill 0.9
    Puppet(ViewOf(victim));
    Puppet(ViewOf(attacker));
    view = ViewOf(attacker);
    // The cast gives null if the unit carries another kind of skill; the first test checks for
    // that.
    skill = dynamic_cast<game::SkillMeleeComba*>(view->skill);
    atk = view->GetComponent<game::StateAtk>();
    view->GetComponent<game::StateMove>()->target = victim;
  }
  int Lost() const { return 1000 - victim->Hp().Value(); }
  std::string Playing() const { return view->skeletonAnimation->state()->GetCurrent(0)->AnimationName(); }

  std::shared_ptr<game::Army> victim, attacker;
  game::ArmyView* view = nullptr;
  game::SkillMeleeComba* skill = nullptr;
  game::StateAtk* atk = nullptr;
};

TEST_F(SkillMelee, EachSwingHitsAtTheHitFrameThenPausesForDurationSkill) {
  ASSERT_NE(skill, nullptr);
  atk->Attack();
  EXPECT_EQ(Playing(), "attack");
  RunFor(kHit - 0.04);
  EXPECT_EQ(Lost(), 0);
  RunFor(0.08);
  EXPECT_EQ(Lost(), 6);
  // The pause runs from the hit, so the second hit is due at 2 x kHit + 0.9. This step stops at
  // kHit + 0.84, and the next one ends at 2 x kHit + 0.96, just after that hit.
  RunFor(0.9 - 0.1);  // inside the pause, and inside the next swing's wind-up
  EXPECT_EQ(Lost(), 6);
  RunFor(kHit + 0.12);
  EXPECT_EQ(Lost(), 12);
}

TEST_F(SkillMelee, ShowsItsHitEffectForOneAndAHalfRealSeconds) {
  engine::GameObject* effect = skill->effectAttack.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->ActiveSelf());
  atk->Attack();
  EXPECT_TRUE(effect->ActiveSelf());
  RunFor(1.45);
  EXPECT_TRUE(effect->ActiveSelf());
  RunFor(0.1);
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(SkillMelee, AStopDuringThePauseTakesEffectWhenThePauseEnds) {
  atk->Attack();
  RunFor(kHit + 0.1);
  ASSERT_EQ(Lost(), 6);
  atk->exit();
  EXPECT_TRUE(atk->IsStopping());
  // This stops at kHit + 0.8, before the pause ends at kHit + 0.9; the next 0.2 s pass that point
  // and let the stop finish.
  RunFor(0.9 - 0.2);  // the swing ended (idle), the pause goes on
  EXPECT_FALSE(skill->skillStop);
  EXPECT_EQ(Playing(), "idle");
  RunFor(0.2);
  EXPECT_TRUE(skill->skillStop);
  EXPECT_FALSE(atk->IsStopping());
  EXPECT_EQ(Playing(), "run");
  EXPECT_EQ(skill->target, nullptr);
  // Two seconds are longer than a full swing and pause, so a loop still running would show up as
  // more damage.
  RunFor(2);
  EXPECT_EQ(Lost(), 6);
}

TEST_F(SkillMelee, AStopBeforeTheHitFrameStillLandsThatSwing) {
  atk->Attack();
  RunFor(0.1);
  atk->exit();
  // Time is now kHit + 0.1, so the swing has landed although the stop came first.
  RunFor(kHit);
  EXPECT_EQ(Lost(), 6);
  RunFor(1.0);
  EXPECT_TRUE(skill->skillStop);
  EXPECT_EQ(Lost(), 6);
}

TEST_F(SkillMelee, AnAttackAskedWhileAStopFinishesBeginsAfterIt) {
  atk->Attack();
  RunFor(kHit + 0.1);  // first hit, pause until about 1.2 s
  atk->exit();
  atk->Attack();
  // A second loop started by the new Attack would have hit by now. The queued attack starts at
  // kHit + 0.9 instead and hits at 2 x kHit + 0.9, within the next step.
  RunFor(0.5);
  EXPECT_EQ(Lost(), 6);  // no second loop swinging during the pause
  RunFor(0.4 + kHit + 0.1);
  EXPECT_EQ(Lost(), 12);
  EXPECT_FALSE(skill->isStopSkill);
}

TEST_F(SkillMelee, ASwingAtATargetThatDiedMeanwhileDoesNothing) {
  atk->Attack();
  // The target dies between the start of the swing and its hit frame; a hit that still landed
  // would push its HP to -6.
  victim->Hp() = 0;
  RunFor(kHit + 0.1);
  EXPECT_EQ(victim->Hp().Value(), 0);
}

}  // namespace
