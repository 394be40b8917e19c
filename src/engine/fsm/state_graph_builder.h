#pragma once
// Builds a StateGraph in code:
//
//   auto graph = StateGraphBuilder("Unit")
//       .State("Move").OnEnter([](StateContext& c) { c.Get<StateMove>()->OnMoveToTarget(); })
//           .On("Attack", "Attack")
//       .State("Attack").OnEnter(...).OnExit(...)
//           .On("OnKill", "Move").On("OnStop", "Move")
//       .AnyState().On("OnGameEnd", "Idle")
//       .State("Idle")
//       .Build();
//
// Calls after State(name) describe that state (naming a state again reopens it); calls after
// AnyState() add transitions valid in every state. Targets are state names resolved by Build().
#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/state_graph.h"

namespace engine {

class StateGraphBuilder {
 public:
  explicit StateGraphBuilder(std::string name = "StateGraph");

  /// Declares a state (the first declared is the start state) and makes it the one described.
  StateGraphBuilder& State(const std::string& name);
  /// Makes the following transitions apply in every state.
  StateGraphBuilder& AnyState();

  StateGraphBuilder& OnEnter(StateGraph::Action action);
  StateGraphBuilder& OnUpdate(StateGraph::Action action);
  StateGraphBuilder& OnExit(StateGraph::Action action);
  /// Goes to `target` when `event` is sent.
  StateGraphBuilder& On(const std::string& event, const std::string& target);
  /// Goes to `target` when `condition` holds at a frame's check.
  StateGraphBuilder& When(StateGraph::Condition condition, const std::string& target);

  /// The finished graph. Transitions to unknown states and actions given to AnyState() are logged
  /// and left out.
  [[nodiscard]] std::shared_ptr<const StateGraph> Build() const;

 private:
  struct PendingTransition {
    int from;  // -1 for any state
    std::string event;
    StateGraph::Condition condition;
    std::string target;
  };
  StateGraph::State* Current(const char* what);

  std::string name_;
  std::vector<StateGraph::State> states_;
  std::vector<PendingTransition> transitions_;
  int current_ = -1;  // -1: nothing declared yet or AnyState()
  bool any_ = false;
};

}  // namespace engine
