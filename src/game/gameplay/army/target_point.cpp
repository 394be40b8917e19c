/*
 * Resolves what a unit aims at, which army or base it faces, and where one step takes it. AimOf
 * goes through AimObjectOf, which asks IsHome whether to use the view itself or the center held by
 * the view's HomeManager. Nothing is cached, so an answer reflects the models and views at the
 * moment of the call.
 */
#include "game/gameplay/army/target_point.h"

#include "engine/core/game_object.h"
#include "game/gameplay/army/lane_index.h"
#include "game/gameplay/home/home_manager.h"
#include "game/model/army.h"
#include "game/model/charactor.h"
#include "game/model/home.h"
#include "game/viewmodel/home_vm.h"

namespace game {

engine::GameObject* TargetPoint::AimObjectOf(const Charactor* target) {
  if (target == nullptr) return nullptr;
  engine::GameObject* view = target->View.get();
  if (view == nullptr || view->IsDestroyed()) return nullptr;
  if (!IsHome(target)) return view;
  // A base without a HomeManager or a current center yields null rather than falling back to its
  // view.
  const HomeManager* base = view->GetComponent<HomeManager>();
  engine::Transform* center = base != nullptr ? base->center() : nullptr;
  return center != nullptr ? center->gameObject() : nullptr;
}

engine::Transform* TargetPoint::AimOf(const Charactor* target) {
  engine::GameObject* aim = AimObjectOf(target);
  return aim != nullptr ? aim->transform() : nullptr;
}

bool TargetPoint::IsHome(const Charactor* target) { return target != nullptr && target->IsBase(); }

bool TargetPoint::IsGone(const std::shared_ptr<Charactor>& target) { return !target || target->IsDestroy(); }

std::shared_ptr<Army> TargetPoint::NearestEnemy(Team team, engine::Vector3 from, float* best) {
  return LaneIndex::Instance().NearestEnemy(team, from, best);
}

namespace {

std::shared_ptr<Home> FirstHome(Team team, bool sameTeam) {
  for (const auto& home : HomeVM::Instance().GetModels())
    if (home && (home->team == team) == sameTeam) return home;
  return nullptr;
}

}  // namespace

std::shared_ptr<Home> TargetPoint::EnemyBase(Team team) { return FirstHome(team, false); }

std::shared_ptr<Home> TargetPoint::OwnBase(Team team) { return FirstHome(team, true); }

engine::Vector3 TargetPoint::StepToward(engine::Vector3 from, engine::Vector3 to, float step) {
  const engine::Vector2 delta = engine::Vector2(to) - engine::Vector2(from);
  const float distance = delta.Magnitude();
  // The zero test keeps a negative step from reaching the division. From (0, 0) to (3, 4) with
  // step 2 the distance is 5, so the result is (1.2, 1.6).
  if (distance <= step || distance == 0) return {to.x, to.y, 0};
  const engine::Vector2 moved = engine::Vector2(from) + delta / distance * step;
  return {moved.x, moved.y, 0};
}

}  // namespace game
