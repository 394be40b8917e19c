/*
 * Polls the battlefield each frame and turns what it finds into graph events. A subscription held
 * while the component is enabled fills armyCreate with opposing units, and Update scans that list
 * only while the target is a base. CheckTarget applies the same nearness test to a single unit in
 * a coroutine.
 */
#include "game/gameplay/statemachine/state_event.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_owner.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/target_point.h"
#include "game/gameplay/statemachine/state_machine.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"

namespace game {
namespace {

// Gives OnEnable and OnDisable an identical object and method pair, so the handler that was added
// is the one removed.
ArmyVM::Action BindHandler(StateEvent* self) { return {self, &StateEvent::OnBind}; }

}  // namespace

void StateEvent::Awake() {
  if (armyView == nullptr) armyView = gameObject()->GetComponentInParent<ArmyView>();
  if (stateMove == nullptr) stateMove = GetComponent<StateMove>();
  if (owner == nullptr) owner = GetComponent<engine::StateGraphOwner>();
}

void StateEvent::OnEnable() {
  // Only enemies spawned during this use count; a pooled view starts with none.
  armyCreate.clear();
  ArmyVM::Instance().OnBind(BindHandler(this));
}

void StateEvent::OnDisable() { ArmyVM::Instance().Unbind(BindHandler(this)); }

void StateEvent::OnBind(std::shared_ptr<Army> unit, BindingStatus status) {
  // Only additions matter here; destroyed units leave the list in Update.
  if (status != BindingStatus::Add || !unit || armyView == nullptr || !armyView->charactor) return;
  if (unit->team != armyView->charactor->team) armyCreate.push_back(std::move(unit));
}

void StateEvent::Update() {
  if (stateMove == nullptr) return;
  if (TargetPoint::IsGone(stateMove->target)) Send(StateMachine::OnKill);
  // The target is read afresh because the OnKill just sent may already have made the graph clear
  // or replace it.
  if (!TargetPoint::IsHome(stateMove->target.get())) return;
  // Sending may change the target at once; the pass still covers every remembered unit.
  const std::vector<std::shared_ptr<Army>> units = armyCreate;
  std::vector<std::shared_ptr<Army>> gone;
  for (const auto& unit : units) {
    if (IsNear(*unit)) Send(StateMachine::OnStop);
    if (unit->IsDestroy()) gone.push_back(unit);
  }
  // Erasing from the live list, rather than writing the copy back, keeps units that OnBind added
  // while events were being sent.
  std::erase_if(armyCreate, [&gone](const std::shared_ptr<Army>& unit) {
    return std::find(gone.begin(), gone.end(), unit) != gone.end();
  });
}

void StateEvent::CheckTarget(std::shared_ptr<Army> watched) { StartCoroutine(CheckTargetRoutine(std::move(watched))); }

engine::Routine StateEvent::CheckTargetRoutine(std::shared_ptr<Army> watched) {
  for (;;) {
    // Looked up again on every frame, since the view can go away or be switched off between two
    // checks.
    const engine::GameObject* view = watched ? watched->View.get() : nullptr;
    if (view == nullptr || !view->ActiveInHierarchy()) co_return;
    if (stateMove == nullptr || TargetPoint::IsHome(stateMove->target.get())) co_return;
    if (IsNear(*watched)) {
      Send(StateMachine::OnStop);
      co_return;
    }
    co_yield engine::NextFrame{};
  }
}

bool StateEvent::IsNear(const Army& unit) const {
  const engine::GameObject* view = unit.View.get();
  if (view == nullptr || armyView == nullptr || !armyView->charactor) return false;
  // Only x counts: with rageAtk 1.5 the limit is 2.0, so an enemy at x 4.8 is near a unit at x 3.0
  // (1.8 apart), while one at x 5.2 is not.
  const float distance = std::fabs(view->transform()->Position().x - armyView->transform()->Position().x);
  return distance <= armyView->charactor->rageAtk + kStopMargin;
}

void StateEvent::Send(const char* event) const {
  if (owner != nullptr) owner->SendEvent(event);
}

}  // namespace game
