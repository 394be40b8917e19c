#pragma once
// What a state graph's actions and conditions receive: the owner's object, its blackboard, the
// running graph (to send events) and the time spent in the current state.
#include <string>

#include "engine/core/game_object.h"
#include "engine/fsm/blackboard.h"

namespace engine {

class StateGraphOwner;

struct StateContext {
  GameObject* owner;
  Blackboard& blackboard;
  StateGraphOwner& graph;
  /// Seconds of game time since the current state was entered (0 in its enter action).
  float elapsed;

  /// A component of the owner's object, or null.
  template <class T>
  [[nodiscard]] T* Get() const {
    return owner->GetComponent<T>();
  }
};

}  // namespace engine
