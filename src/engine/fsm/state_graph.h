#pragma once
// The definition of a state machine, shared by every object that runs it (StateGraphOwner holds
// the running part). States have enter, update and exit actions; transitions lead to another
// state on a named event or when a condition holds. The first state is the start state. Build
// one with StateGraphBuilder; a built graph does not change.
#include <functional>
#include <string>
#include <vector>

#include "engine/fsm/state_context.h"

namespace engine {

class StateGraphBuilder;

class StateGraph {
 public:
  using Action = std::function<void(StateContext&)>;
  using Condition = std::function<bool(StateContext&)>;

  struct Transition {
    /// The event that triggers it; empty for a condition transition.
    std::string event;
    /// Checked once a frame while the state is current; only when `event` is empty.
    Condition condition;
    /// Index of the state entered.
    int target = -1;
  };

  struct State {
    std::string name;
    Action enter, update, exit;
    std::vector<Transition> transitions;
  };

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::vector<State>& States() const { return states_; }
  /// Transitions that apply in every state (after the state's own); they never re-enter the
  /// state that is already current.
  [[nodiscard]] const std::vector<Transition>& AnyStateTransitions() const { return any_; }
  /// Index of the named state, or -1.
  [[nodiscard]] int FindState(const std::string& name) const;

  /// The transition an event triggers in a state: the state's own in declaration order, then the
  /// any-state ones; null when the event means nothing there.
  [[nodiscard]] const Transition* FindEventTransition(int state, const std::string& event) const;

 private:
  friend class StateGraphBuilder;
  StateGraph() = default;

  std::string name_;
  std::vector<State> states_;
  std::vector<Transition> any_;
};

}  // namespace engine
