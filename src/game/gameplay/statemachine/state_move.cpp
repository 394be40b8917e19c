/*
 * Moves a unit with coroutines that take one step per physics step. The chase drops a dead target,
 * steps toward the current one, chooses again and tests the reach; once in range it sends its
 * event and ends, so another chase needs a new OnMoveToTarget. The door walk follows the lane
 * without choosing a target. Both end on StopState.
 */
#include "game/gameplay/statemachine/state_move.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/loop/time.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/target_point.h"
#include "game/gameplay/statemachine/state_machine.h"
#include "game/model/army.h"
#include "game/model/home.h"

namespace game {
namespace {

// Leaves z out, so a difference in depth does not affect reach or approach.
float Distance2D(engine::Vector3 a, engine::Vector3 b) {
  return engine::Vector2::Distance(engine::Vector2(a), engine::Vector2(b));
}

}  // namespace

void StateMove::Awake() {
  if (army == nullptr) army = gameObject()->GetComponentInParent<ArmyView>();
  if (owner == nullptr) owner = GetComponent<engine::StateGraphOwner>();
}

void StateMove::OnEnable() { StopAllCoroutines(); }

void StateMove::OnMoveToTarget() {
  // With no target left over, the first pass of the routine chooses before it moves.
  target.reset();
  StartCoroutine(OnMoveUpdate());
}

void StateMove::OnMoveToDoor() { StartCoroutine(MoveToDoorUpdate()); }

void StateMove::StopState() { StopAllCoroutines(); }

engine::Routine StateMove::OnMoveUpdate() {
  for (;;) {
    // A step that cannot be made (no model yet, a target without a view or layer) is skipped.
    if (TargetPoint::IsGone(target)) target.reset();
    else MoveToTarget();
    // Chosen after the step, so the reach test below uses the fresh target and the next step walks
    // toward it.
    GetTarget();
    if (HasModel()) {
      if (engine::Transform* aim = TargetPoint::AimOf(target.get());
          aim != nullptr && Distance2D(Position(), aim->Position()) <= army->charactor->rageAtk) {
        // Sent once the target is settled, because entering the attack state reads it through
        // StateAtk. The routine then ends, or the unit would keep walking during the attack.
        if (owner != nullptr) owner->SendEvent(StateMachine::Attack);
        co_return;
      }
    }
    co_yield engine::WaitForFixedUpdate{};
  }
}

engine::Routine StateMove::MoveToDoorUpdate() {
  // A missing model ends the door walk at once, whereas the chase keeps retrying.
  if (!HasModel()) co_return;
  std::shared_ptr<Home> own = TargetPoint::OwnBase(army->charactor->team);
  if (!own) co_return;
  for (;;) {
    if (engine::Transform* center = TargetPoint::AimOf(own.get());
        center != nullptr && std::fabs(Position().x - center->Position().x) <= kDoorDistance)
      co_return;
    MoveLine();
    co_yield engine::WaitForFixedUpdate{};
  }
}

void StateMove::GetTarget() {
  if (!HasModel()) return;
  const Team team = army->charactor->team;
  const engine::Vector3 position = Position();
  // With no enemy unit the previous target is kept.
  if (std::shared_ptr<Army> nearest = TargetPoint::NearestEnemy(team, position)) target = nearest;
  std::shared_ptr<Home> enemyBase = TargetPoint::EnemyBase(team);
  if (!enemyBase) return;
  if (!target) {
    target = enemyBase;
    return;
  }
  // The base wins only when it is nearer in x by more than the preference margin.
  engine::Transform* center = TargetPoint::AimOf(enemyBase.get());
  engine::GameObject* targetView = target->View.get();
  if (center == nullptr || targetView == nullptr) return;
  // With the unit at x 0 and the base at 4.0, an enemy at 4.3 loses to the base (4.2 < 4.3), but
  // one at 4.1 stays the target.
  if (std::fabs(position.x - center->Position().x) + kHomePreference <
      std::fabs(position.x - targetView->transform()->Position().x))
    target = enemyBase;
}

void StateMove::MoveToTarget() {
  if (!HasModel() || !target) return;
  engine::Transform* aim = TargetPoint::AimOf(target.get());
  if (aim == nullptr) return;
  const engine::Vector3 position = Position();
  const engine::Vector3 goal = aim->Position();
  if (Distance2D(position, goal) > kApproachRadius) {
    MoveLine();
    return;
  }
  army->transform()->SetPosition(TargetPoint::StepToward(position, goal, army->charactor->speed * StepLength()));
}

void StateMove::MoveLine() {
  if (!HasModel()) return;
  const Army& self = *army->charactor;
  engine::Vector3 position = Position();
  // At speed 2 and a 0.02 s step this shifts x by 0.04; y and z keep their values.
  position.x += TargetPoint::LaneDirection(self.team) * self.speed * StepLength();
  army->transform()->SetPosition(position);
}

engine::Vector3 StateMove::Position() const {
  // Falls back to this component's own transform when no view was found.
  return army != nullptr ? army->transform()->Position() : transform()->Position();
}

bool StateMove::HasModel() const { return army != nullptr && army->charactor && !army->charactor->IsDestroy(); }

float StateMove::StepLength() const { return engine::Time::FixedDeltaTime(); }

}  // namespace game
