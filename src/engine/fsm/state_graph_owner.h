#pragma once
// Runs a StateGraph on its object, with the object's Blackboard.
//
// Life: the graph starts in its first state when the component is enabled (its enter action runs
// inside OnEnable, so put the owner after the components its actions call) and starts afresh from
// the first state each time it is enabled again; when disabled or destroyed the current state's
// exit action runs and the graph stops. Each frame, in the owner's Update, the current state's
// condition transitions are checked (the first that holds is taken) and then the current state's
// update action runs.
//
// Events: SendEvent from outside the graph's actions applies the transition at once (exit and
// enter run inside the call). An event sent while one of this owner's actions or conditions runs
// is queued and applied, in order, as soon as that action (and the transition it belongs to)
// has returned, so a transition never starts inside another. Events that mean nothing in the
// current state, and events sent while the graph is stopped, are ignored.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/fsm/blackboard.h"
#include "engine/fsm/state_graph.h"

namespace engine {

class StateGraphOwner : public Component {
 public:
  explicit StateGraphOwner(std::shared_ptr<const StateGraph> graph = nullptr);

  /// Replaces the graph; a running graph is stopped and the new one started.
  void SetGraph(std::shared_ptr<const StateGraph> graph);
  [[nodiscard]] const std::shared_ptr<const StateGraph>& Graph() const { return graph_; }

  /// The owner's variables; they survive restarts of the graph.
  [[nodiscard]] engine::Blackboard& blackboard() { return blackboard_; }
  [[nodiscard]] const engine::Blackboard& blackboard() const { return blackboard_; }

  /// Sends a named event to the running graph (see the header comment for when it applies).
  void SendEvent(const std::string& name);

  /// Name of the current state; empty while the graph is stopped.
  [[nodiscard]] std::string CurrentStateName() const;
  [[nodiscard]] bool IsRunning() const { return running_; }
  /// Seconds of game time spent in the current state.
  [[nodiscard]] float StateElapsed() const { return elapsed_; }

  /// Events applied after a chain of queued events this long are dropped (and logged): two
  /// states that send each other events on entering would otherwise never stop.
  static constexpr int kMaxQueuedTransitions = 64;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartGraph();
  void StopGraph();
  void ChangeState(int target);
  void ApplyEvent(const std::string& name);
  void Drain();
  void RunAction(const StateGraph::Action& action, const char* what);
  bool CheckCondition(const StateGraph::Condition& condition);
  [[nodiscard]] const StateGraph::State& Current() const;
  StateContext Context();

  // What every frame's update reads comes first, together in the object's first bytes (the
  // event queue is asked whether it is empty); the blackboard is read only by conditions.
  std::shared_ptr<const StateGraph> graph_;
  int current_ = -1;
  float elapsed_ = 0;
  bool running_ = false;
  bool exiting_ = false;            // the current state's exit action is running
  int depth_ = 0;                   // actions and conditions of this owner in progress
  unsigned generation_ = 0;         // bumped by every start and stop, so an interrupted transition stops
  std::vector<std::string> queue_;  // oldest first; a few at most, and empty nearly always
  engine::Blackboard blackboard_;
};

}  // namespace engine
