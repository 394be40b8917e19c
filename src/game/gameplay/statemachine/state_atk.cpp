/*
 * Runs the skill's play and stop routines for the graph and keeps a new attack from overlapping a
 * stop. stopping_ counts the stops in progress, and attackPending_ is true while an attack waits
 * for that count to reach zero.
 */
#include "game/gameplay/statemachine/state_atk.h"

#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_owner.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/skill/skill_base.h"
#include "game/gameplay/statemachine/state_move.h"

namespace game {

void StateAtk::Awake() {
  if (army == nullptr) army = gameObject()->GetComponentInParent<ArmyView>();
  if (stateMove == nullptr) stateMove = GetComponent<StateMove>();
  if (owner == nullptr) owner = GetComponent<engine::StateGraphOwner>();
}

void StateAtk::OnEnable() {
  // Routines of a previous use ended when the object was disabled.
  pending_ = {};
  attackPending_ = false;
  // A stop cut off by disabling never reaches its decrement; a count left above zero would make
  // later attacks wait forever.
  stopping_ = 0;
}

void StateAtk::Attack() {
  if (army == nullptr || army->skill == nullptr || stateMove == nullptr) return;
  if (attackPending_) {  // a newer attack replaces one still waiting
    StopCoroutine(pending_);
    attackPending_ = false;
  }
  engine::Coroutine handle = StartCoroutine(AttackRoutine(stateMove->target));
  // The routine has already run to its first yield here, so the flag tells whether it is waiting
  // and its handle is needed for cancelling.
  if (attackPending_) pending_ = handle;
}

void StateAtk::exit() {
  if (attackPending_) {  // never began: nothing to stop but the loop still finishing
    StopCoroutine(pending_);
    attackPending_ = false;
  }
  if (army == nullptr || army->skill == nullptr) return;
  StartCoroutine(StopRoutine());
}

engine::Routine StateAtk::AttackRoutine(std::shared_ptr<Charactor> target) {
  if (stopping_ > 0) {
    attackPending_ = true;
    engine::WaitWhile stopping{[this] { return stopping_ > 0; }};
    co_yield std::move(stopping);
    attackPending_ = false;
  }
  co_yield army->skill->Play(std::move(target));
}

engine::Routine StateAtk::StopRoutine() {
  // Two overlapping stops raise this to 2, and both must end before a waiting attack begins.
  ++stopping_;
  co_yield army->skill->Stop();
  --stopping_;
}

}  // namespace game
