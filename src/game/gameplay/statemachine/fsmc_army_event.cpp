/*
 * Passes one bus message on to a state graph as a graph event, taking the graph owner from its own
 * object if none was set; without an owner the message is dropped.
 */
#include "game/gameplay/statemachine/fsmc_army_event.h"

#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_owner.h"
#include "game/common/event_manager.h"

namespace game {

void FSMCArmyEvent::Awake() {
  if (owner == nullptr) owner = GetComponent<engine::StateGraphOwner>();
  if (blackboard == nullptr && owner != nullptr) blackboard = &owner->blackboard();
  EventManager::Resgister(EventID::OnStopGame, {this, &FSMCArmyEvent::OnGameEnd});
}

// Names the same object and method as Awake did, so that the registration ends with the component.
void FSMCArmyEvent::OnDestroy() { EventManager::UnResgister(EventID::OnStopGame, {this, &FSMCArmyEvent::OnGameEnd}); }

void FSMCArmyEvent::OnGameEnd(const std::any& /*obj*/) const {
  if (owner != nullptr) owner->SendEvent(OnGameEndEvent);
}

}  // namespace game
