// The graph-free unit controller: one move-then-attack pass in code.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "game/common/event_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/home/home_manager.h"
#include "game/gameplay/skill/skill_melee_comba.h"
#include "game/gameplay/statemachine/army_controller.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/unit_skeletons.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "support/unit_battle_fixture.h"

namespace {

using engine::Vector3;
using game::Team;

class UnitArmyController : public support::UnitBattleTest {
 protected:
  /// A clubman view driven by an ArmyController instead of the state graph.
  game::ArmyController* Controlled(Vector3 at, float rageAtk) {
    // Row 1 supplies both the skeleton and the unit's values, so view and model agree.
    const game::ArmyModel* row = game::ArmyData::Instance()->GetModelByID(1);
    engine::GameObject* object = engine::GameObject::Create("Controlled");
    auto* view = object->AddComponent<game::ArmyView>();
    view->skeletonAnimation = object->AddComponent<engine::SkeletonAnimation>(game::UnitSkeletons::For(*row));
    object->AddComponent<engine::SkeletonRenderer>();
    auto* skill = object->AddComponent<game::SkillMeleeComba>();
    // View and skill point at each other, and both links are set before SetUp runs.
    skill->mySelf = view;
    view->skill = skill;
    auto* controller = object->AddComponent<game::ArmyController>();
    unit = std::make_shared<game::Army>(*game::ArmyData::Instance()->GetInfoByID(1), Team::Character);
    // Set on this unit before SetUp. The first test treats it as the reach: with 0.6 the unit has
    // to end up within 0.6 of the base.
    unit->rageAtk = rageAtk;
    view->SetCharactor(*row);
    view->SetUp(unit);
    // Placed last, so the walk starts from this point.
    object->transform()->SetPosition(at);
    return controller;
  }
  // Needs Controlled to have run, as unit is null until then.
  Vector3 Where() const { return unit->View->transform()->Position(); }
  std::shared_ptr<game::Army> unit;
};

TEST_F(UnitArmyController, WalksToTheBaseObjectAndAttacksItWithinReach) {
  auto* controller = Controlled({4, 0, 0}, 0.6f);
  RunFor(5);
  // This test spawns no enemy unit, which leaves the base as the target.
  EXPECT_EQ(controller->target, Base(Team::Enemy));
  // Aimed through the base's own object (at y 0), not its layer's centre.
  EXPECT_LE(Vector3::Distance(Where(), {kEnemyBaseX, 0, 0}), 0.6f);
  // Lost HP shows that the unit attacked and did not merely arrive.
  EXPECT_LT(Base(Team::Enemy)->Hp().Value(), BaseManager(Team::Enemy)->maxHP);
}

TEST_F(UnitArmyController, AnEnemyUnitTakesOverFromTheBase) {
  auto* controller = Controlled({0, 0, 0}, 0.6f);
  Frames(2);
  // The base has to be the target first, so that the change below is a real switch.
  EXPECT_EQ(controller->target, Base(Team::Enemy));
  auto enemy = Spawn(1, Team::Enemy, {3, 0, 0});
  Puppet(ViewOf(enemy));
  // The new enemy is picked up within two fixed steps, although the unit already has the base as
  // its target.
  FixedSteps(2);
  EXPECT_EQ(controller->target, enemy);
}

TEST_F(UnitArmyController, OnStopGameEndsThePassAFrameLater) {
  Controlled({0, 0, 0}, 0.6f);
  FixedSteps(3);
  game::EventManager::Emit(game::EventID::OnStopGame, Team::Enemy);
  // The pass may run on for a frame after the event, so the position is read after two.
  Frames(2);
  const Vector3 stopped = Where();
  RunFor(1);
  // An exact comparison: even the smallest step during that second would fail it.
  EXPECT_EQ(Where(), stopped);
}

}  // namespace
