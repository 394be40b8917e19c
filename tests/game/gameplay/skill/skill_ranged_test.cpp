// The ranged skills: curved shot, arrow, bullet and beam, with overlapping shots and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/anim/skeleton_animation.h"
#include "engine/async/routine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/line.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/skill/skill_ranged_combat.h"
#include "game/gameplay/skill/skill_ranged_combat_arow.h"
#include "game/gameplay/skill/skill_ranged_combat_bullet.h"
#include "game/gameplay/skill/skill_ranged_combat_laze.h"
#include "game/gameplay/statemachine/state_atk.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/masterdata/unit_skeletons.h"
#include "game/model/army.h"
#include "support/unit_battle_fixture.h"

namespace {

using engine::Vector3;
using game::Team;

constexpr int kSlinger = 2, kArcher = 5, kMusketeer = 11, kRifleman = 14;

class SkillRanged : public support::UnitBattleTest {
 protected:
  /// A still shooter of `armyID` at the origin aiming at a still enemy at `targetAt`.
  void Arrange(int armyID, Vector3 targetAt, float durationSkill) {
    victim = Spawn(1, Team::Enemy, targetAt, [](game::Army& a) { a.Hp() = 1000; });
    shooter = Spawn(armyID, Team::Character, {0, 0, 0},
                    [durationSkill](game::Army& a) { a.durationSkill = durationSkill; });
    Puppet(ViewOf(victim));
    Puppet(ViewOf(shooter));
    view = ViewOf(shooter);
    skill = dynamic_cast<game::SkillRangedCombat*>(view->skill);
    atk = view->GetComponent<game::StateAtk>();
    view->GetComponent<game::StateMove>()->target = victim;
    // Times of the hit frames and of the hits.
    view->skeletonAnimation->state()->Event.Add(
        [this](engine::TrackEntry*, const engine::SkeletonData::EventData&) { hitFrames.push_back(Now()); });
    victim->onBehurt.Add([this](const std::shared_ptr<game::Army>&) { hits.push_back(Now()); });
  }
  double Now() const { return realTime ? engine::Time::UnscaledTime() : engine::Time::GameTime(); }
  engine::GameObject* ActiveProjectile(const std::string& name) {
    for (engine::Transform* child : poolObject->transform()->Children())
      if (child->gameObject()->Name() == name && child->gameObject()->ActiveSelf()) return child->gameObject();
    return nullptr;
  }

  std::shared_ptr<game::Army> victim, shooter;
  game::ArmyView* view = nullptr;
  game::SkillRangedCombat* skill = nullptr;
  game::StateAtk* atk = nullptr;
  std::vector<double> hitFrames, hits;
  bool realTime = false;
};

TEST_F(SkillRanged, ControlPointIsOneUnitAboveTheMidpoint) {
  const engine::Vector2 p1 = game::SkillRangedCombat::CaculateP1({0, 0}, {4, 2});
  EXPECT_FLOAT_EQ(p1.x, 2);
  EXPECT_FLOAT_EQ(p1.y, 2);
}

TEST_F(SkillRanged, ACurvedShotFliesOneOverSpeedSecondsOfGameTime) {
  Arrange(kSlinger, {3, 0, 0}, 10);
  skill->speed = 1;
  atk->Attack();
  RunFor(0.7);
  ASSERT_EQ(hitFrames.size(), 1u);
  engine::GameObject* stone = ActiveProjectile("Stone");
  ASSERT_NE(stone, nullptr);
  EXPECT_GT(stone->transform()->Position().y, 0.1f);  // above the straight line: a curve
  RunFor(1.0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0] - hitFrames[0], 1.0, 1e-6);
  EXPECT_EQ(victim->Hp().Value(), 1000 - shooter->atk);
  EXPECT_EQ(ActiveProjectile("Stone"), nullptr);  // back in the pool
  EXPECT_NE(ActiveProjectile("Impact"), nullptr);
}

TEST_F(SkillRanged, AtDoubleSpeedTheCurvedShotTakesHalfARealSecond) {
  Arrange(kSlinger, {3, 0, 0}, 10);
  skill->speed = 1;
  realTime = true;
  engine::Time::SetTimeScale(2);
  atk->Attack();
  RunFor(1.0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0] - hitFrames[0], 0.5, 1e-6);
}

TEST_F(SkillRanged, ShotsOverlapAndEachNewShotReplacesThePendingHit) {
  // With a pause shorter than the hit frame every swing is cut before its hit frame.
  Arrange(kSlinger, {3, 0, 0}, static_cast<float>(game::UnitSkeletons::kAttackHitFrame) - 0.1f);
  atk->Attack();
  RunFor(3);
  EXPECT_TRUE(hitFrames.empty());
  EXPECT_TRUE(hits.empty());
}

TEST_F(SkillRanged, EveryKindOfShotCutBeforeItsHitFrameEndsInsteadOfWaitingForever) {
  // Shots run on the process-wide runner, which outlives units and battles: one left waiting for
  // a hit frame that can no longer come would be checked every frame for as long as the program runs.
  for (int kind : {kSlinger, kArcher, kMusketeer, kRifleman}) {
    SCOPED_TRACE(kind);
    Arrange(kind, {3, 0, 0}, static_cast<float>(game::UnitSkeletons::kAttackHitFrame) - 0.1f);
    const std::size_t before = engine::RoutineRunner::Count();
    atk->Attack();
    RunFor(3);
    EXPECT_TRUE(hits.empty());
    // The attack loop and the latest shot, whose hit frame may still come.
    EXPECT_LE(engine::RoutineRunner::Count(), before + 2);
    atk->exit();
    RunFor(1);
    hits.clear();
  }
}

TEST_F(SkillRanged, ShotsFiredEveryPauseLandWhileTheNextAreInTheAir) {
  Arrange(kSlinger, {3, 0, 0}, 0.5f);
  skill->speed = 1;
  atk->Attack();
  RunFor(3.0);  // hit frames near 0.3, 0.8, ...; hits 1 s later
  EXPECT_EQ(hits.size(), 4u);
  EXPECT_EQ(victim->Hp().Value(), 1000 - 4 * shooter->atk);
}

TEST_F(SkillRanged, AShotLandingAfterAStopHitsNothingAndTheProjectileGoesBack) {
  Arrange(kSlinger, {3, 0, 0}, 0.5f);
  skill->speed = 1;
  atk->Attack();
  RunFor(0.4);  // the first shot is in the air
  atk->exit();
  RunFor(2);
  EXPECT_TRUE(skill->skillStop);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(victim->Hp().Value(), 1000);
  EXPECT_EQ(ActiveProjectile("Stone"), nullptr);
}

TEST_F(SkillRanged, TheArrowPointsAlongItsPath) {
  Arrange(kArcher, {4, 0, 0}, 10);
  skill->speed = 1;
  ASSERT_NE(dynamic_cast<game::SkillRangedCombatArow*>(skill), nullptr);
  atk->Attack();
  RunFor(0.4);  // early in the flight: rising toward +x
  engine::GameObject* arrow = ActiveProjectile("Arrow");
  ASSERT_NE(arrow, nullptr);
  const float rising = arrow->transform()->Rotation() - 180;
  RunFor(0.8);  // late: falling toward +x
  const float falling = arrow->transform()->Rotation() - 180;
  EXPECT_GT(rising, 10);
  EXPECT_LT(rising, 90);
  EXPECT_LT(falling, -10);
  EXPECT_GT(falling, -90);
}

TEST_F(SkillRanged, TheBulletFliesStraightAtItsSpeedAndHitsWithinATenth) {
  Arrange(kMusketeer, {3, 0, 0}, 10);
  skill->speed = 5;
  ASSERT_NE(dynamic_cast<game::SkillRangedCombatBullet*>(skill), nullptr);
  atk->Attack();
  RunFor(0.5);
  engine::GameObject* bullet = ActiveProjectile("Bullet");
  ASSERT_NE(bullet, nullptr);
  // On the straight segment from the shoot point to the target.
  const engine::Vector2 start(skill->shootPoint->transform()->Position());
  const engine::Vector2 along = engine::Vector2(3, 0) - start;
  const engine::Vector2 done = engine::Vector2(bullet->transform()->Position()) - start;
  EXPECT_NEAR(along.x * done.y - along.y * done.x, 0, 1e-4);
  RunFor(1);
  ASSERT_EQ(hits.size(), 1u);
  const double expected = (along.Magnitude() - game::SkillRangedCombatBullet::kHitDistance) / 5;
  EXPECT_NEAR(hits[0] - hitFrames[0], expected, 0.03);
}

TEST_F(SkillRanged, TheBeamHitsAtOnceAndShowsForAFifthOfASecond) {
  Arrange(kRifleman, {3, 0.5f, 0}, 10);
  auto* laze = dynamic_cast<game::SkillRangedCombatLaze*>(skill);
  ASSERT_NE(laze, nullptr);
  engine::Line* line = laze->laze.get();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->gameObject()->ActiveSelf());
  atk->Attack();
  RunFor(0.4);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_DOUBLE_EQ(hits[0], hitFrames[0]);
  const double shown = engine::Time::GameTime();
  EXPECT_TRUE(line->gameObject()->ActiveSelf());
  const Vector3 start = laze->projectileObject->transform()->Position();
  EXPECT_EQ(line->GetPosition(0), Vector3(start.x, start.y, 0));
  EXPECT_EQ(line->GetPosition(1), Vector3(3, 0.5f, 0));
  EXPECT_NE(ActiveProjectile("Spark"), nullptr);
  RunFor(0.2 - (shown - hitFrames[0]) + 0.05);
  EXPECT_FALSE(line->gameObject()->ActiveSelf());
}

}  // namespace
