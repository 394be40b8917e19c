// Unit behaviour: walking, target choice, approach, and the graph events of the behaviour parts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_builder.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/loop/time.h"
#include "game/common/event_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/gameplay/statemachine/unit_state_graph.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "support/case_name.h"
#include "support/unit_battle_fixture.h"

namespace {

using engine::Vector3;
using game::Team;

// The distance ignores z, so it compares positions as they lie on the battlefield plane.
float Distance2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class UnitMove : public support::UnitBattleTest {
 protected:
  // Gives the tests direct access to the move part, so that they can set its target or call
  // GetTarget and MoveLine by hand instead of waiting for the graph to do so.
  static game::StateMove* Move(const std::shared_ptr<game::Army>& army) {
    return ViewOf(army)->GetComponent<game::StateMove>();
  }
  static std::string State(const std::shared_ptr<game::Army>& army) {
    return ViewOf(army)->GetComponent<engine::StateGraphOwner>()->CurrentStateName();
  }
  static Vector3 Where(const std::shared_ptr<game::Army>& army) { return ViewOf(army)->transform()->Position(); }
  // Makes a unit that stays where it is put. Tests use it for enemies that must not walk off, and
  // for choosers whose GetTarget is called by hand.
  std::shared_ptr<game::Army> Still(Team team, Vector3 at) {
    auto unit = Spawn(1, team, at);
    Puppet(ViewOf(unit));
    return unit;
  }
};

TEST_F(UnitMove, WithNoEnemyTheUnitWalksTheLaneByItsSpeedEveryPhysicsStep) {
  auto unit = Spawn(1, Team::Character, {0, -0.4f, 0});  // speed 1.2
  FixedSteps(1);                                         // the first step only chooses the target
  EXPECT_FLOAT_EQ(Where(unit).x, 0);
  FixedSteps(10);
  // Ten steps of 0.02 s at speed 1.2 give 0.24. The step before them added nothing, because it
  // went into choosing the target.
  EXPECT_NEAR(Where(unit).x, 1.2f * 0.02f * 10, 1e-5);
  EXPECT_FLOAT_EQ(Where(unit).y, -0.4f);
  EXPECT_EQ(Move(unit)->target, Base(Team::Enemy));

  auto enemy = Spawn(1, Team::Enemy, {3, 0.5f, 0});
  Puppet(ViewOf(enemy));  // only its own walk is of interest below: make it walk by hand
  game::StateMove* move = Move(enemy);
  // No graph step chooses a target for this enemy, so the walk needs one set by hand before
  // MoveLine is called.
  move->target = Base(Team::Character);
  move->MoveLine();
  // An enemy walks the lane toward lower x: one step takes it from 3 to 2.976, with y unchanged.
  EXPECT_NEAR(Where(enemy).x, 3 - 1.2f * 0.02f, 1e-6);
  EXPECT_FLOAT_EQ(Where(enemy).y, 0.5f);
}

TEST_F(UnitMove, DoubleGameSpeedDoublesTheWalkPerRealSecond) {
  auto unit = Spawn(1, Team::Character, {-3, 0, 0});
  engine::Time::SetTimeScale(2);
  RunFor(1.0);
  // One real second at scale 2 is two game seconds, so the unit covers 2.4 and ends near -0.6. The
  // tolerance of 0.03 leaves room for one step of 0.024, such as the first, which only chooses the
  // target.
  EXPECT_NEAR(Where(unit).x, -3 + 2 * 1.2f, 0.03f);
}

TEST_F(UnitMove, NearTheBaseTheUnitWalksStraightAtItsCentreAndAttacksAtReach) {
  const Vector3 center = BaseCenter(Team::Enemy);
  auto unit = Spawn(1, Team::Character, {center.x - 2.5f, -0.6f, 0});
  // Along the lane until the centre is within 2.0, y unchanged.
  while (Distance2D(Where(unit), center) > 2.0f) {
    // Checked before each step, so it covers every position still more than 2.0 from the centre.
    // The step that crosses the radius is the last one taken by the loop.
    EXPECT_FLOAT_EQ(Where(unit).y, -0.6f);
    FixedSteps(1);
  }
  // A few steps past the radius give the climb toward the centre time to show in y.
  FixedSteps(5);
  EXPECT_GT(Where(unit).y, -0.6f);  // now straight at it
  RunFor(3);
  EXPECT_EQ(State(unit), game::UnitStateGraph::Attack);
  const float distance = Distance2D(Where(unit), center);
  EXPECT_LE(distance, 0.6f);
  // The unit stops on the first step that brings it within its reach of 0.6. One step is 0.024
  // long, so it must stand between 0.576 and 0.6; the extra 1e-5 absorbs float rounding.
  EXPECT_GT(distance, 0.6f - 1.2f * 0.02f - 1e-5f);
}

TEST_F(UnitMove, AUnitWithReachBeyondTheApproachRadiusStopsOnTheLane) {
  auto target = Still(Team::Enemy, {4, 0.4f, 0});
  // A reach of 3 is met before the radius of 2.0 at which a unit leaves the lane. With 0.8 between
  // the two in y, that happens at about 2.89 in x, after a walk of some 3.11 or 2.6 seconds.
  auto unit = Spawn(1, Team::Character, {-2, -0.4f, 0}, [](game::Army& a) { a.rageAtk = 3; });
  RunFor(6);
  EXPECT_EQ(State(unit), game::UnitStateGraph::Attack);
  EXPECT_EQ(Move(unit)->target, target);
  EXPECT_FLOAT_EQ(Where(unit).y, -0.4f);
  const float distance = Distance2D(Where(unit), Where(target));
  EXPECT_LE(distance, 3.0f);
  // The margin of 0.03 is a little more than one step of 0.024, so the unit must have stopped on
  // the first step within reach.
  EXPECT_GT(distance, 3.0f - 0.03f);
}

struct PreferenceCase {
  float enemyDx;  // |x distance| of the enemy unit, behind the chooser
  bool baseWins;
  [[nodiscard]] std::string Name() const {
    return "EnemyDx" + support::NumberName(enemyDx) + (baseWins ? "BaseWins" : "EnemyWins");
  }
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PreferenceCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class UnitTargetPreference : public UnitMove, public testing::WithParamInterface<PreferenceCase> {};

TEST_P(UnitTargetPreference, TheBaseWinsOnlyWhenNearerInXByMoreThanTwoTenths) {
  const PreferenceCase c = GetParam();
  const float x = BaseCenter(Team::Enemy).x - 4;  // the base centre is 4 away in x
  auto chooser = Still(Team::Character, {x, 0, 0});
  // The enemy stands on the side away from the base, so only the size of the x distance can
  // decide, not its direction.
  auto enemy = Still(Team::Enemy, {x - c.enemyDx, 0, 0});
  Move(chooser)->GetTarget();
  if (c.baseWins) {
    EXPECT_EQ(Move(chooser)->target, Base(Team::Enemy));
  } else {
    EXPECT_EQ(Move(chooser)->target, enemy);
  }
}

// With the base at 4, the enemy keeps the preference up to and including 4.2, which lies on the
// margin. At 4.3 the base is nearer by 0.3 and wins.
INSTANTIATE_TEST_SUITE_P(Margins, UnitTargetPreference,
                         testing::Values(PreferenceCase{3.0f, false}, PreferenceCase{4.1f, false},
                                         PreferenceCase{4.2f, false}, PreferenceCase{4.3f, true},
                                         PreferenceCase{6.0f, true}),
                         support::CaseName);

TEST_F(UnitMove, EquallyNearEnemiesGoToTheLaterInTheList) {
  auto chooser = Still(Team::Character, {0, 0, 0});
  // Both enemies are 1 away in x and equally far in the plane, so the tie holds by either measure
  // and only their order can decide.
  auto first = Still(Team::Enemy, {1, 1, 0});
  auto second = Still(Team::Enemy, {1, -1, 0});
  Still(Team::Character, {0.5f, 0, 0});  // a friend nearer than both is no candidate
  Move(chooser)->GetTarget();
  EXPECT_EQ(Move(chooser)->target, second);
}

TEST_F(UnitMove, WithoutCandidatesThePreviousTargetIsKept) {
  auto chooser = Still(Team::Character, {0, 0, 0});
  auto enemy = Still(Team::Enemy, {1, 0, 0});
  game::StateMove* move = Move(chooser);
  move->GetTarget();
  ASSERT_EQ(move->target, enemy);
  // One hit of 1000 destroys the only enemy. The attacker is on the chooser's own side, so it adds
  // no candidate. The local pointer keeps the destroyed army alive for the comparison below.
  enemy->CauseDamage(Spawn(1, Team::Character, {-6, 0, 0}, [](game::Army& a) { a.atk = 1000; }));
  move->GetTarget();
  EXPECT_EQ(move->target, enemy);  // the move step is what drops a destroyed target
}

// A graph that counts the events a unit's watcher sends: each one toggles between two states.
class UnitEvents : public UnitMove {
 protected:
  // Swaps the unit's own graph for the counter, so events no longer steer the unit. Three events
  // enter B, A and B and count 3. Call it before setting the target the test needs.
  void Count(const std::shared_ptr<game::Army>& army, const char* event) {
    auto graph = engine::StateGraphBuilder("Counter")
                     .State("A")
                     .OnEnter([this](engine::StateContext&) { ++count_; })
                     .On(event, "B")
                     .State("B")
                     .OnEnter([this](engine::StateContext&) { ++count_; })
                     .On(event, "A")
                     .Build();
    ViewOf(army)->GetComponent<engine::StateGraphOwner>()->SetGraph(graph);
    Move(army)->StopState();
    // Reset last, so that entering the first state during the setup is not counted as an event.
    count_ = 0;
  }
  int count_ = 0;
};

TEST_F(UnitEvents, OnKillIsSentEveryFrameWhileTheTargetIsMissingOrDestroyed) {
  auto unit = Spawn(1, Team::Character, {0, 0, 0});
  Count(unit, "OnKill");
  Move(unit)->target = nullptr;
  Frames(5);
  EXPECT_EQ(count_, 5);

  auto enemy = Still(Team::Enemy, {5, 0, 0});
  Move(unit)->target = enemy;
  Frames(5);
  // A living target sends nothing, so the count stays at the 5 from the missing target. The three
  // frames after its death then bring it to 8.
  EXPECT_EQ(count_, 5);

  enemy->CauseDamage(Spawn(1, Team::Character, {-6, 0, 0}, [](game::Army& a) { a.atk = 1000; }));
  Frames(3);
  EXPECT_EQ(count_, 8);
}

struct StopCase {
  float dx;
  float dy;
  // An enemy that was already there when the unit spawned does not count as new and must not stop
  // it.
  bool spawnedBefore;
  // Events expected over the four frames of the test: one per frame, or none.
  int stops;
  [[nodiscard]] std::string Name() const {
    return "Dx" + support::NumberName(dx) + "Dy" + support::NumberName(dy) +
           (spawnedBefore ? "SpawnedBefore" : "SpawnedAfter") + "Stops" + std::to_string(stops);
  }
};
void PrintTo(const StopCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class UnitStopCases : public UnitEvents, public testing::WithParamInterface<StopCase> {};

TEST_P(UnitStopCases, OnStopForANewEnemyWithinReachPlusHalfInXWhileAttackingTheBase) {
  const StopCase c = GetParam();
  const Vector3 at{2, 0, 0};
  std::shared_ptr<game::Army> early;
  if (c.spawnedBefore) early = Still(Team::Enemy, {at.x + c.dx, c.dy, 0});
  auto unit = Spawn(1, Team::Character, at);  // rageAtk 0.6: stopped by enemies within 1.1 in x
  Count(unit, "OnStop");
  Move(unit)->target = Base(Team::Enemy);
  if (!c.spawnedBefore) Still(Team::Enemy, {at.x + c.dx, c.dy, 0});
  Frames(4);
  EXPECT_EQ(count_, c.stops);
}

// The limit is 0.6 + 0.5 = 1.1 in x. A dx of 1.0 is inside on either side of the unit, even with 6
// between them in y, while 1.25 is outside. The last case repeats the first with an enemy that is
// not new.
INSTANTIATE_TEST_SUITE_P(Reach, UnitStopCases,
                         testing::Values(StopCase{1.0f, 0, false, 4}, StopCase{1.0f, 6.0f, false, 4},
                                         StopCase{-1.0f, -6.0f, false, 4}, StopCase{1.25f, 0, false, 0},
                                         StopCase{1.0f, 0, true, 0}),
                         support::CaseName);

TEST_F(UnitEvents, NoOnStopWhileTheTargetIsAUnit) {
  auto unit = Spawn(1, Team::Character, {2, 0, 0});
  Count(unit, "OnStop");
  // New and 1.0 away in x, this enemy would stop a unit attacking the base. Only the kind of
  // target differs here.
  auto enemy = Still(Team::Enemy, {3, 0, 0});
  Move(unit)->target = enemy;
  Frames(3);
  EXPECT_EQ(count_, 0);
}

TEST_F(UnitMove, OnStopGameEndsTheCycleAndTheUnitStandsIdle) {
  auto unit = Spawn(1, Team::Character, {-3, 0, 0});
  FixedSteps(5);
  game::EventManager::Emit(game::EventID::OnStopGame, Team::Enemy);
  Frames(2);
  EXPECT_EQ(State(unit), game::UnitStateGraph::Idle);
  const Vector3 stopped = Where(unit);
  RunFor(1);
  // Exact equality is meant: a unit that still walked would have moved by about 1.2 in this
  // second.
  EXPECT_EQ(Where(unit), stopped);
  EXPECT_EQ(ViewOf(unit)->skeletonAnimation->state()->GetCurrent(0)->AnimationName(), "idle");
}

TEST_F(UnitMove, AUnitKillsItsFoeThenMovesOnToTheBase) {
  auto foe = Still(Team::Enemy, {2, 0, 0});
  foe->Hp() = 10;  // two clubman hits
  auto unit = Spawn(1, Team::Character, {0, 0, 0});
  RunFor(4);
  EXPECT_TRUE(foe->IsDestroy());
  EXPECT_EQ(Move(unit)->target, Base(Team::Enemy));
  EXPECT_GT(Where(unit).x, 2.0f);
  const int before = Base(Team::Enemy)->Hp().Value();
  RunFor(8);
  EXPECT_EQ(State(unit), game::UnitStateGraph::Attack);
  EXPECT_LT(Base(Team::Enemy)->Hp().Value(), before);
  // Each hit takes 6, so the base must have lost a whole number of hits. It also explains the foe
  // above: 10 health points survive one hit but not two.
  EXPECT_EQ((before - Base(Team::Enemy)->Hp().Value()) % 6, 0);
}

}  // namespace
