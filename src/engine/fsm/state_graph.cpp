/*
 * Finds states by name and transitions by event with linear scans in which the first match wins.
 */
#include "engine/fsm/state_graph.h"

namespace engine {

int StateGraph::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const StateGraph::Transition* StateGraph::FindEventTransition(int state, const std::string& event) const {
  // Condition transitions store an empty event, so an empty name must not match them.
  if (state < 0 || static_cast<std::size_t>(state) >= states_.size() || event.empty()) return nullptr;
  for (const Transition& t : states_[static_cast<std::size_t>(state)].transitions)
    if (t.event == event) return &t;
  for (const Transition& t : any_)
    if (t.event == event && t.target != state) return &t;
  return nullptr;
}

}  // namespace engine
