/*
 * Runs a shared graph for one object: it tracks the current state, moves between states on events
 * or conditions, and calls their actions. StartGraph() enters state 0, while SendEvent() and
 * Update() make their moves through ChangeState(). `depth_` is above zero while an action or
 * condition runs; events sent then wait in `queue_` until the outermost call drains it.
 * `generation_` changes on each start and stop, so code that resumes after a callback can tell
 * that its run has ended.
 */
#include "engine/fsm/state_graph_owner.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/loop/time.h"

namespace engine {

StateGraphOwner::StateGraphOwner(std::shared_ptr<const StateGraph> graph) : graph_(std::move(graph)) {}

void StateGraphOwner::SetGraph(std::shared_ptr<const StateGraph> graph) {
  const bool was_running = running_;
  // Comes before the swap, since `current_` indexes the old graph's states.
  StopGraph();
  graph_ = std::move(graph);
  if (was_running || IsActiveAndEnabled()) StartGraph();
}

void StateGraphOwner::OnEnable() { StartGraph(); }
void StateGraphOwner::OnDisable() { StopGraph(); }

std::string StateGraphOwner::CurrentStateName() const { return running_ && current_ >= 0 ? Current().name : ""; }

const StateGraph::State& StateGraphOwner::Current() const {
  return graph_->States()[static_cast<std::size_t>(current_)];
}

StateContext StateGraphOwner::Context() { return StateContext{gameObject(), blackboard_, *this, elapsed_}; }

void StateGraphOwner::StartGraph() {
  if (running_ || !graph_ || graph_->States().empty()) return;
  ++generation_;
  running_ = true;
  current_ = -1;
  queue_.clear();
  ++depth_;
  ChangeState(0);
  --depth_;
  Drain();
}

void StateGraphOwner::StopGraph() {
  if (!running_) return;
  ++generation_;
  running_ = false;
  queue_.clear();
  const int state = current_;
  const bool exiting = exiting_;
  current_ = -1;
  // A stop from inside the current state's exit action does not run that action twice.
  if (state >= 0 && !exiting) {
    const auto graph = graph_;  // the action may replace the graph
    RunAction(graph->States()[static_cast<std::size_t>(state)].exit, "exit");
  }
}

void StateGraphOwner::ChangeState(int target) {
  const unsigned generation = generation_;
  const auto graph = graph_;  // kept alive while its actions run
  if (current_ >= 0) {
    exiting_ = true;
    RunAction(Current().exit, "exit");
    exiting_ = false;
    if (generation != generation_) return;  // the exit action stopped or restarted the graph
  }
  current_ = target;
  elapsed_ = 0;
  RunAction(graph->States()[static_cast<std::size_t>(target)].enter, "enter");
}

void StateGraphOwner::SendEvent(const std::string& name) {
  if (!running_) return;
  // A queued event is matched later against the state current then, not the one it was sent in.
  if (depth_ > 0) {
    queue_.push_back(name);
    return;
  }
  ApplyEvent(name);
  Drain();
}

void StateGraphOwner::ApplyEvent(const std::string& name) {
  if (!running_) return;
  const StateGraph::Transition* t = graph_->FindEventTransition(current_, name);
  if (!t) return;
  ++depth_;
  ChangeState(t->target);
  --depth_;
}

void StateGraphOwner::Drain() {
  if (depth_ > 0) return;
  int applied = 0;
  while (running_ && !queue_.empty()) {
    // Keeps two states that send each other events from looping forever; events that match no
    // transition count too.
    if (++applied > kMaxQueuedTransitions) {
      Log::Error("StateGraph " + graph_->Name() + ": more than " + std::to_string(kMaxQueuedTransitions) +
                 " chained events in state " + Current().name + "; the rest are dropped");
      queue_.clear();
      return;
    }
    // Taken out before it is applied, because actions may add to the queue or clear it.
    std::string name = std::move(queue_.front());
    queue_.erase(queue_.begin());
    ApplyEvent(name);
  }
}

// Takes at most one condition transition, the state's own before the any-state ones, then updates
// whichever state is current. After 0.5 s in a state and a 0.1 s frame, conditions see 0.6; if one
// fires, the new state's update runs in this same frame with 0.
void StateGraphOwner::Update() {
  if (!running_) return;
  const unsigned generation = generation_;
  const auto graph = graph_;  // kept alive while its actions and conditions run
  const auto still = [&] { return generation == generation_; };
  elapsed_ += Time::DeltaTime();
  ++depth_;
  const StateGraph::Transition* taken = nullptr;
  for (const StateGraph::Transition& t : Current().transitions) {
    if (t.event.empty() && CheckCondition(t.condition)) taken = &t;
    if (taken || !still()) break;
  }
  if (!taken && still())
    for (const StateGraph::Transition& t : graph->AnyStateTransitions()) {
      if (t.event.empty() && t.target != current_ && CheckCondition(t.condition)) taken = &t;
      if (taken || !still()) break;
    }
  // A condition may stop the graph and still return true, so `taken` alone is not enough.
  if (taken && still()) ChangeState(taken->target);
  if (still()) RunAction(Current().update, "update");
  --depth_;
  Drain();
}

bool StateGraphOwner::CheckCondition(const StateGraph::Condition& condition) {
  if (!condition) return false;
  const auto graph = graph_;  // names the graph in a report even if the condition replaced it
  // Refers into the graph held above, so it stays valid if the condition replaces `graph_`.
  const std::string& state = Current().name;
  StateContext context = Context();
  ++depth_;
  bool result = false;
  try {
    result = condition(context);
  } catch (const std::exception& e) {
    Log::Error("StateGraph " + graph->Name() + ": condition in state " + state + " failed: " + e.what());
  } catch (...) {
    Log::Error("StateGraph " + graph->Name() + ": condition in state " + state + " failed");
  }
  --depth_;
  return result;
}

// Catches whatever an action throws, so `depth_` comes back down and later events are not left
// queued.
void StateGraphOwner::RunAction(const StateGraph::Action& action, const char* what) {
  if (!action) return;
  const auto graph = graph_;  // names the graph in a report even if the action replaced it
  StateContext context = Context();
  ++depth_;
  try {
    action(context);
  } catch (const std::exception& e) {
    Log::Error("StateGraph " + graph->Name() + ": " + what + " action failed: " + e.what());
  } catch (...) {
    Log::Error("StateGraph " + graph->Name() + ": " + what + " action failed");
  }
  --depth_;
}

}  // namespace engine
