/*
 * Builds the battlefield in the constructor and runs one frame so the bases start before a test
 * body does. Units then go through MakeArmy, the caller's tuning and Add, which puts the model
 * into ArmyVM and moves the resulting view. ArmyVM, the events and the requests are shared by the
 * whole process, so they are cleared at both ends of a test.
 */
#include "support/unit_battle_fixture.h"

#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/loop/main_loop.h"
#include "game/common/event_manager.h"
#include "game/common/pool_manager.h"
#include "game/common/request_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/unit_templates.h"
#include "game/gameplay/home/home_layer_templates.h"
#include "game/gameplay/home/home_manager.h"
#include "game/gameplay/statemachine/state_event.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"

namespace support {
namespace {

void ClearBattleState() {
  game::ArmyVM::Instance().Clear();
  game::EventManager::Reset();
  game::RequestManager::Reset();
}

game::HomeManager* MakeBase(game::Team team, float x) {
  engine::GameObject* object = engine::GameObject::Create(team == game::Team::Character ? "HomePlayer" : "HomeEnemy");
  object->transform()->SetPosition({x, 0, 0});
  auto* base = object->AddComponent<game::HomeManager>(team);
  // Set before the first frame, since the base builds its layers when it starts.
  base->homeLayers = game::HomeLayerTemplates(team);
  return base;
}

}  // namespace

UnitBattleTest::UnitBattleTest() {
  ClearBattleState();
  // Templates, the age reply, the UI object and the pool are all in place before the frame that
  // starts the bases.
  game::RegisterUnitTemplates();
  // The enemy base is built for age 1.
  game::RequestManager::Register(game::RequestID::GetEnemyCurAge,
                                 {this, "age", [](std::any, game::RequestManager::Reply reply) { reply(1); }});
  uiRoot = engine::GameObject::Create("UI");
  uiRoot->SetTag("UI");
  poolObject = engine::GameObject::Create("Pool");
  poolObject->AddComponent<game::PoolManager>();
  player_ = MakeBase(game::Team::Character, kPlayerBaseX);
  enemy_ = MakeBase(game::Team::Enemy, kEnemyBaseX);
  Frames(1);  // the bases start: models, layers, view-model bindings
}

UnitBattleTest::~UnitBattleTest() {
  engine::MainLoop::Reset();
  ClearBattleState();
}

std::shared_ptr<game::Army> UnitBattleTest::MakeArmy(int armyID, game::Team team) {
  // armyID must name a row of the table, because the row is dereferenced to build the model.
  const game::ArmyInfo* info = game::ArmyData::Instance()->GetInfoByID(armyID);
  return std::make_shared<game::Army>(*info, team);
}

std::shared_ptr<game::Army> UnitBattleTest::Add(const std::shared_ptr<game::Army>& army, engine::Vector3 position) {
  game::ArmyVM::Instance().AddModel(army);
  // The view is looked up right after AddModel, so it has to exist by then; without one, the
  // position is dropped and the model is still returned.
  if (game::ArmyView* view = ViewOf(army)) view->transform()->SetPosition(position);
  return army;
}

game::ArmyView* UnitBattleTest::ViewOf(const std::shared_ptr<game::Army>& army) {
  // Gives null for a null army, for a model with no view object, and for an object without an
  // ArmyView.
  engine::GameObject* object = army ? army->View.get() : nullptr;
  return object ? object->GetComponent<game::ArmyView>() : nullptr;
}

std::shared_ptr<game::Home> UnitBattleTest::Base(game::Team team) const { return BaseManager(team)->home; }

game::HomeManager* UnitBattleTest::BaseManager(game::Team team) const {
  // Any team other than Character gets the enemy base.
  return team == game::Team::Character ? player_ : enemy_;
}

engine::Vector3 UnitBattleTest::BaseCenter(game::Team team) const { return BaseManager(team)->center()->Position(); }

void UnitBattleTest::FixedSteps(int steps) {
  // Counts physics steps, not frames, as a frame may run none or several. The total can overshoot:
  // asking for 3 when each frame runs 2 ends after two frames with 4. Zero or fewer runs no frame.
  for (int done = 0; done < steps;) {
    Frames(1);
    done += engine::MainLoop::FixedStepsLastFrame();
  }
}

void UnitBattleTest::Puppet(game::ArmyView* view) {
  // The graph is disabled before the move is stopped, so it can't start another one. Each
  // component is optional, but the view must not be null.
  if (auto* owner = view->GetComponent<engine::StateGraphOwner>()) owner->SetEnabled(false);
  if (auto* move = view->GetComponent<game::StateMove>()) move->StopState();
  if (auto* watch = view->GetComponent<game::StateEvent>()) watch->SetEnabled(false);
}

}  // namespace support
