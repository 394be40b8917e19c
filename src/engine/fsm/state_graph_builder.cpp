/*
 * Collects states and transitions through chained calls, then resolves them into a read-only
 * graph. `current_` and `any_` decide what each call applies to, so a state must be declared
 * before its actions. Transitions wait in one list with their target names, because a target may
 * be declared later; Build() turns those names into indices.
 */
#include "engine/fsm/state_graph_builder.h"

#include "engine/base/log.h"

namespace engine {

StateGraphBuilder::StateGraphBuilder(std::string name) : name_(std::move(name)) {}

StateGraphBuilder& StateGraphBuilder::State(const std::string& name) {
  any_ = false;
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) {
      current_ = static_cast<int>(i);
      return *this;
    }
  states_.push_back(StateGraph::State{name, {}, {}, {}, {}});
  current_ = static_cast<int>(states_.size()) - 1;
  return *this;
}

// `current_` keeps its old value, but `any_` overrides it until the next State() call.
StateGraphBuilder& StateGraphBuilder::AnyState() {
  any_ = true;
  return *this;
}

// The pointer leads into `states_` and may dangle once State() adds another state, so callers use
// it at once.
StateGraph::State* StateGraphBuilder::Current(const char* what) {
  if (any_ || current_ < 0) {
    Log::Error("StateGraph " + name_ + ": " + what + " needs a state; ignored");
    return nullptr;
  }
  return &states_[static_cast<std::size_t>(current_)];
}

StateGraphBuilder& StateGraphBuilder::OnEnter(StateGraph::Action action) {
  if (auto* s = Current("OnEnter")) s->enter = std::move(action);
  return *this;
}

StateGraphBuilder& StateGraphBuilder::OnUpdate(StateGraph::Action action) {
  if (auto* s = Current("OnUpdate")) s->update = std::move(action);
  return *this;
}

StateGraphBuilder& StateGraphBuilder::OnExit(StateGraph::Action action) {
  if (auto* s = Current("OnExit")) s->exit = std::move(action);
  return *this;
}

StateGraphBuilder& StateGraphBuilder::On(const std::string& event, const std::string& target) {
  if (event.empty()) {
    Log::Error("StateGraph " + name_ + ": a transition needs an event name; ignored");
    return *this;
  }
  // Called just for its check and its log message; the state itself is not changed here.
  if (!any_ && !Current("On")) return *this;
  transitions_.push_back(PendingTransition{any_ ? -1 : current_, event, {}, target});
  return *this;
}

StateGraphBuilder& StateGraphBuilder::When(StateGraph::Condition condition, const std::string& target) {
  if (!condition) {
    Log::Error("StateGraph " + name_ + ": a condition transition needs a condition; ignored");
    return *this;
  }
  if (!any_ && !Current("When")) return *this;
  transitions_.push_back(PendingTransition{any_ ? -1 : current_, {}, std::move(condition), target});
  return *this;
}

std::shared_ptr<const StateGraph> StateGraphBuilder::Build() const {
  // The constructor is private and open to this friend class, which std::make_shared could not
  // use.
  auto graph = std::shared_ptr<StateGraph>(new StateGraph());
  graph->name_ = name_;
  graph->states_ = states_;
  // Declaration order is kept, because lookups take the first match. `p.from` still fits the
  // copied states, since states are appended and not removed.
  for (const PendingTransition& p : transitions_) {
    const int target = graph->FindState(p.target);
    if (target < 0) {
      Log::Error("StateGraph " + name_ + ": transition to unknown state " + p.target + " left out");
      continue;
    }
    StateGraph::Transition t{p.event, p.condition, target};
    if (p.from < 0) graph->any_.push_back(std::move(t));
    else graph->states_[static_cast<std::size_t>(p.from)].transitions.push_back(std::move(t));
  }
  return graph;
}

}  // namespace engine
