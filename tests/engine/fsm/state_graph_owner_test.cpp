/*
 * Runs state graphs on game objects and checks the order of their enter, exit and update actions.
 * A builder makes an immutable graph, Spawn attaches it to a new object, and events or elapsed
 * frames then drive it, with actions leaving their traces in the log vector or the owner's
 * blackboard. The first state is entered while the component is being added, so tests can look at
 * the result without running a frame. Event transitions apply before SendEvent returns, except
 * when the event is sent from inside an action; conditions and updates need frames.
 */
#include "engine/fsm/state_graph_owner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_builder.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// The unit cycle: move until "Attack", attack until "OnKill"/"OnStop", "OnGameEnd" from anywhere.
// Every enter and exit is written to `log`; update actions count frames in the blackboard.
std::shared_ptr<const StateGraph> UnitGraph(Lines& log) {
  // The action keeps a reference to the log and the bare pointer s, so the log must outlive the
  // graph and s must be a string literal or live as long.
  auto enter = [&log](const char* s) { return [&log, s](StateContext&) { log.push_back(std::string("enter ") + s); }; };
  auto exit = [&log](const char* s) { return [&log, s](StateContext&) { log.push_back(std::string("exit ") + s); }; };
  return StateGraphBuilder("Unit")
      .State("Move")
      .OnEnter(enter("Move"))
      .OnExit(exit("Move"))
      .OnUpdate([](StateContext& c) { c.blackboard.Set("moveFrames", c.blackboard.Get<int>("moveFrames") + 1); })
      .On("Attack", "Attack")
      .State("Attack")
      .OnEnter(enter("Attack"))
      .OnExit(exit("Attack"))
      .On("OnKill", "Move")
      .On("OnStop", "Move")
      .State("Idle")
      .OnEnter(enter("Idle"))
      .AnyState()
      .On("OnGameEnd", "Idle")
      .Build();
}

class StateGraphOwnerTest : public support::EngineTest {
 protected:
  // The graphs' exit actions write to `log` when the objects go, so they go while it exists.
  ~StateGraphOwnerTest() override { MainLoop::Reset(); }
  // The returned pointer belongs to the object and dangles once that object is destroyed. The
  // graph is already running on return, with the first enter action done.
  StateGraphOwner* Spawn(std::shared_ptr<const StateGraph> graph) {
    return GameObject::Create("Unit")->AddComponent<StateGraphOwner>(std::move(graph));
  }
  Lines log;
};

// One row: events sent in order, then the state and the complete log expected. The log includes
// the "enter Move" of the start.
struct EventCase {
  const char* name;
  Lines events;
  const char* state;
  Lines log;
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the namespace of EventCase.
void PrintTo(const EventCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class StateGraphEvents : public StateGraphOwnerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(StateGraphEvents, FollowTheTransitionsOfTheCurrentState) {
  const EventCase& c = GetParam();
  auto* owner = Spawn(UnitGraph(log));
  for (const std::string& e : c.events) owner->SendEvent(e);
  EXPECT_EQ(owner->CurrentStateName(), c.state);
  EXPECT_EQ(log, c.log);
}

// Each case's name becomes part of the test name, so it must be unique and use only letters,
// digits and underscores. In the last case the second "OnGameEnd" arrives in Idle, the target
// itself, and adds neither an exit nor an enter line.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateGraphEvents,
    ::testing::Values(EventCase{"StartsInFirstState", {}, "Move", {"enter Move"}},
                      EventCase{"AttackThenKill",
                                {"Attack", "OnKill"},
                                "Move",
                                {"enter Move", "exit Move", "enter Attack", "exit Attack", "enter Move"}},
                      EventCase{
                          "EventsMeaninglessHereAreIgnored", {"OnKill", "OnStop", "Nonsense"}, "Move", {"enter Move"}},
                      EventCase{"AnyStateEventFromAttack",
                                {"Attack", "OnGameEnd"},
                                "Idle",
                                {"enter Move", "exit Move", "enter Attack", "exit Attack", "enter Idle"}},
                      EventCase{"AnyStateDoesNotReenterCurrent",
                                {"OnGameEnd", "OnGameEnd"},
                                "Idle",
                                {"enter Move", "exit Move", "enter Idle"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StateGraphOwnerTest, ConditionTransitionsAreCheckedEachFrameBeforeTheUpdateAction) {
  auto graph = StateGraphBuilder("Bot")
                   .State("Wait")
                   .When([](StateContext& c) { return c.elapsed >= 0.5f; }, "Spawn")
                   .State("Spawn")
                   .OnUpdate([](StateContext& c) {
                     c.blackboard.Set("spawnUpdates", c.blackboard.Get<int>("spawnUpdates") + 1);
                   })
                   .When([](StateContext& c) { return c.blackboard.Get<bool>("done"); }, "Wait")
                   .Build();
  auto* owner = Spawn(graph);
  // Stops short of the 0.5 s in the condition; the wait below then allows 0.1 s more, enough to
  // pass it.
  RunFor(0.45);
  EXPECT_EQ(owner->CurrentStateName(), "Wait");
  ASSERT_TRUE(driver().RunUntil([&] { return owner->CurrentStateName() == "Spawn"; }, 0.1));
  EXPECT_EQ(owner->blackboard().Get<int>("spawnUpdates"), 1) << "the state entered this frame updates this frame";
  owner->blackboard().Set("done", true);
  // The condition is tested before Spawn's update, so this one frame is enough to leave the state.
  Frames(1);
  EXPECT_EQ(owner->CurrentStateName(), "Wait");
  // Elapsed time restarts on entry, and the frame that made the change is not credited to the new
  // state.
  EXPECT_FLOAT_EQ(owner->StateElapsed(), 0.0f);
}

TEST_F(StateGraphOwnerTest, ReenablingRestartsFromTheFirstStateAndDisablingRunsExit) {
  auto* owner = Spawn(UnitGraph(log));
  // Three updates in Move set moveFrames to 3, the value looked for after the restart.
  Frames(3);
  owner->SendEvent("Attack");
  owner->gameObject()->SetActive(false);
  EXPECT_EQ(log.back(), "exit Attack");
  // A stopped graph has no current state and reports an empty name.
  EXPECT_EQ(owner->CurrentStateName(), "");
  owner->SendEvent("OnKill");  // stopped: ignored
  owner->gameObject()->SetActive(true);
  EXPECT_EQ(owner->CurrentStateName(), "Move");
  EXPECT_EQ(log.back(), "enter Move");
  // No frame has run since the restart, so the count is still 3; entering a state does not run its
  // update.
  EXPECT_EQ(owner->blackboard().Get<int>("moveFrames"), 3) << "the blackboard survives a restart";
  // Disabling just the component stops the graph in the same way as deactivating its object.
  owner->SetEnabled(false);
  EXPECT_EQ(log.back(), "exit Move");
}

TEST_F(StateGraphOwnerTest, DestroyingTheObjectRunsTheExitOfTheCurrentState) {
  auto* owner = Spawn(UnitGraph(log));
  owner->SendEvent("Attack");
  GameObject::Destroy(owner->gameObject());
  EXPECT_EQ(log.back(), "enter Attack") << "destruction happens at the end of the frame";
  Frames(1);
  EXPECT_EQ(log.back(), "exit Attack");
}

TEST_F(StateGraphOwnerTest, EventsSentFromActionsApplyAfterTheActionReturns) {
  auto graph = StateGraphBuilder("Chain")
                   .State("A")
                   .OnEnter([this](StateContext& c) {
                     // The event is queued while the action runs, so the next line still reports
                     // A. Applying it at once would run "exit A" before A's enter action had
                     // finished.
                     c.graph.SendEvent("next");
                     log.push_back("A entered in " + c.graph.CurrentStateName());
                   })
                   .OnExit([this](StateContext&) { log.push_back("exit A"); })
                   .On("next", "B")
                   .State("B")
                   .OnEnter([this](StateContext&) { log.push_back("enter B"); })
                   .OnUpdate([](StateContext& c) { c.graph.SendEvent("back"); })
                   .On("back", "C")
                   .State("C")
                   .Build();
  auto* owner = Spawn(graph);
  // The whole chain is settled by the time Spawn returns.
  EXPECT_EQ(log, (Lines{"A entered in A", "exit A", "enter B"}));
  EXPECT_EQ(owner->CurrentStateName(), "B");
  // B's update sends "back", and the change to C is applied within the same frame.
  Frames(1);
  EXPECT_EQ(owner->CurrentStateName(), "C");
}

TEST_F(StateGraphOwnerTest, EndlessEventChainsAreCutAndLogged) {
  // Must exist before Spawn, because the whole chain runs while the component is added.
  LogCapture cap;
  auto graph = StateGraphBuilder("PingPong")
                   .State("Ping")
                   .OnEnter([](StateContext& c) { c.graph.SendEvent("go"); })
                   .On("go", "Pong")
                   .State("Pong")
                   .OnEnter([](StateContext& c) { c.graph.SendEvent("go"); })
                   .On("go", "Ping")
                   .Build();
  auto* owner = Spawn(graph);
  // Each enter action triggers the other state, so without a limit Spawn would never return.
  // Reaching the limit drops the chain but leaves the graph running.
  EXPECT_TRUE(owner->IsRunning());
  EXPECT_TRUE(cap.ContainsError("chained events"));
}

TEST_F(StateGraphOwnerTest, OneDefinitionRunsIndependentlyOnManyOwners) {
  auto graph = UnitGraph(log);
  auto* a = Spawn(graph);
  auto* b = Spawn(graph);
  // Sent before any frame, so a never updates in Move and its moveFrames stays missing, which
  // reads as 0, while b counts both frames.
  a->SendEvent("Attack");
  EXPECT_EQ(a->CurrentStateName(), "Attack");
  EXPECT_EQ(b->CurrentStateName(), "Move");
  Frames(2);
  EXPECT_EQ(b->blackboard().Get<int>("moveFrames"), 2);
  EXPECT_EQ(a->blackboard().Get<int>("moveFrames"), 0);
}

TEST_F(StateGraphOwnerTest, FailingActionsAreLoggedAndTheGraphGoesOn) {
  LogCapture cap;
  auto graph = StateGraphBuilder("Faulty")
                   .State("A")
                   .OnEnter([](StateContext&) { throw std::runtime_error("boom"); })
                   .On("go", "B")
                   .State("B")
                   .Build();
  auto* owner = Spawn(graph);
  EXPECT_TRUE(cap.ContainsError("StateGraph Faulty: enter action failed: boom"));
  // The throw did not undo the entry: A is the current state, so its transition to B still works.
  owner->SendEvent("go");
  EXPECT_EQ(owner->CurrentStateName(), "B");
}

// Building needs no running engine, hence plain TEST. Only the transition naming the missing state
// goes; "stay" and state A remain.
TEST(StateGraphBuilder, TransitionsToUnknownStatesAreLeftOutAndLogged) {
  LogCapture cap;
  auto graph = StateGraphBuilder("Typo").State("A").On("go", "Bee").On("stay", "A").Build();
  EXPECT_TRUE(cap.ContainsError("unknown state Bee"));
  ASSERT_EQ(graph->States().size(), 1u);
  EXPECT_EQ(graph->States()[0].transitions.size(), 1u);
  EXPECT_EQ(graph->FindEventTransition(0, "go"), nullptr);
}

}  // namespace
}  // namespace engine
