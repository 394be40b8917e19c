/*
 * Runs a unit through a single coroutine that picks a target, walks to it and then plays the skill
 * once. Each physics step moves first and tests the reach afterwards, using the model's speed and
 * range and the positions of the view objects. The target member carries the choice from GetTarget
 * to MoveToTarget and finally to the skill.
 */
#include "game/gameplay/statemachine/army_controller.h"

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "game/common/event_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/target_point.h"
#include "game/gameplay/skill/skill_base.h"
#include "game/model/army.h"
#include "game/model/home.h"

namespace game {

void ArmyController::Awake() {
  if (army == nullptr) army = gameObject()->GetComponentInParent<ArmyView>();
  if (skill == nullptr) skill = gameObject()->GetComponentInParent<SkillBase>();
  EventManager::Resgister(EventID::OnStopGame, {this, &ArmyController::OnStopGame});
}

void ArmyController::OnDestroy() {
  EventManager::UnResgister(EventID::OnStopGame, {this, &ArmyController::OnStopGame});
}

void ArmyController::Start() { StartCoroutine(Pass()); }

void ArmyController::OnDisable() { StopAllCoroutines(); }

void ArmyController::OnStopGame(const std::any& /*obj*/) { StartCoroutine(StopNextFrame()); }

engine::Routine ArmyController::StopNextFrame() {
  // After this one-frame wait StopAllCoroutines ends the pass, even one that is waiting on the
  // skill, and this routine with it.
  co_yield engine::NextFrame{};
  StopAllCoroutines();
}

engine::Routine ArmyController::Pass() {
  for (;;) {
    // Without a live model the loop idles and tries again on the next step instead of ending.
    if (HasModel()) {
      if (TargetPoint::IsGone(target)) {
        // Dropped before choosing, since GetTarget keeps the old target when it finds no enemy
        // unit. If there is no base either, the pass ends for good and the skill is not played.
        target.reset();
        GetTarget();
        if (!target) co_return;
      }
      MoveToTarget();
      if (TargetPoint::IsHome(target.get())) GetTarget();  // an enemy unit takes over from the base
      const engine::GameObject* aim = target->View.get();
      if (aim != nullptr && engine::Vector3::Distance(aim->transform()->Position(), army->transform()->Position()) <=
                                army->charactor->rageAtk)
        break;
    }
    co_yield engine::WaitForFixedUpdate{};
  }
  if (skill != nullptr) co_yield skill->Play(target);
}

void ArmyController::GetTarget() {
  const Team team = army->charactor->team;
  if (std::shared_ptr<Army> nearest = TargetPoint::NearestEnemy(team, army->transform()->Position())) target = nearest;
  if (!target) target = TargetPoint::EnemyBase(team);
}

void ArmyController::MoveToTarget() {
  const engine::GameObject* aim = target ? target->View.get() : nullptr;
  if (aim == nullptr) return;
  const engine::Vector3 position = army->transform()->Position();
  const engine::Vector3 goal = aim->transform()->Position();
  const float step = army->charactor->speed * engine::Time::FixedDeltaTime();
  // Farther than 2.0 the unit follows its lane and only x changes; closer in it heads straight for
  // the goal.
  if (engine::Vector3::Distance(position, goal) > kApproachRadius) {
    MoveLine();
    return;
  }
  const engine::Vector3 delta = goal - position;
  const float distance = delta.Magnitude();
  // Landing on the goal when the step would reach it prevents overshoot, and the zero test avoids
  // dividing by zero. With speed 3 and a 0.02 s step the unit covers 0.06, so a goal 0.04 away is
  // reached exactly.
  engine::Vector3 moved = distance <= step || distance == 0 ? goal : position + delta / distance * step;
  moved.z = 0;
  army->transform()->SetPosition(moved);
}

void ArmyController::MoveLine() const {
  const Army& self = *army->charactor;
  engine::Vector3 position = army->transform()->Position();
  position.x += TargetPoint::LaneDirection(self.team) * self.speed * engine::Time::FixedDeltaTime();
  army->transform()->SetPosition(position);
}

bool ArmyController::HasModel() const { return army != nullptr && army->charactor && !army->charactor->IsDestroy(); }

}  // namespace game
