/*
 * Defines the states of a unit and the events that move it between them. Move starts the chase,
 * Attack plays the skill, and GameEnd waits for a skill that is still stopping before Idle shows
 * the resting animation. The behaviour components send the events, and the entry and exit actions
 * call back into those components, which closes the loop. An action whose component is absent does
 * nothing.
 */
#include "game/gameplay/statemachine/unit_state_graph.h"

#include "engine/fsm/state_graph_builder.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/statemachine/fsmc_army_event.h"
#include "game/gameplay/statemachine/state_atk.h"
#include "game/gameplay/statemachine/state_machine.h"
#include "game/gameplay/statemachine/state_move.h"

namespace game {

std::shared_ptr<const engine::StateGraph> UnitStateGraph::Shared() {
  // Built on the first call and then shared by every caller, so the graph must hold nothing that
  // belongs to one unit; the actions capture nothing and get their components from the context.
  static const std::shared_ptr<const engine::StateGraph> graph = engine::StateGraphBuilder("Unit")
                                                                     .State(Move)
                                                                     .OnEnter([](engine::StateContext& c) {
                                                                       // Entering Move clears the old target, so after
                                                                       // OnStop the unit lets go of the base and can pick
                                                                       // the enemy that came near. OnKill has no transition
                                                                       // here, so its repeated sending does not restart the
                                                                       // chase.
                                                                       if (auto* move = c.Get<StateMove>())
                                                                         move->OnMoveToTarget();
                                                                     })
                                                                     .On(StateMachine::Attack, Attack)
                                                                     .State(Attack)
                                                                     .OnEnter([](engine::StateContext& c) {
                                                                       // The chase routine ends itself after sending the
                                                                       // event, so nothing has to stop the movement here.
                                                                       if (auto* atk = c.Get<StateAtk>()) atk->Attack();
                                                                     })
                                                                     .OnExit([](engine::StateContext& c) {
                                                                       // Leaving through OnKill, OnStop or the end of the
                                                                       // game all pass here, so a skill is asked to stop on
                                                                       // each way out.
                                                                       if (auto* atk = c.Get<StateAtk>()) atk->exit();
                                                                     })
                                                                     .On(StateMachine::OnKill, Move)
                                                                     .On(StateMachine::OnStop, Move)
                                                                     .State(GameEnd)
                                                                     .OnEnter([](engine::StateContext& c) {
                                                                       // Needed when the battle ends during Move, where the
                                                                       // chase would otherwise walk on. It ends only
                                                                       // StateMove's routines, so a stop running on
                                                                       // StateAtk can still finish.
                                                                       if (auto* move = c.Get<StateMove>())
                                                                         move->StopState();
                                                                     })
                                                                     .When(
                                                                         [](engine::StateContext& c) {
                                                                           auto* atk = c.Get<StateAtk>();
                                                                           // If the game ends during an attack, the exit action
                                                                           // has raised the stop count to 1 and the graph stays
                                                                           // here until it is 0 again. With no stop in
                                                                           // progress, or no StateAtk, it can go on to Idle.
                                                                           return atk == nullptr || !atk->IsStopping();
                                                                         },
                                                                         Idle)
                                                                     .State(Idle)
                                                                     .OnEnter([](engine::StateContext& c) {
                                                                       // Idle has no transitions of its own, so an OnKill
                                                                       // sent after the battle does not set the unit moving
                                                                       // again.
                                                                       if (auto* view = c.Get<ArmyView>())
                                                                         view->PlayIdle(true);
                                                                     })
                                                                     .AnyState()
                                                                     .On(FSMCArmyEvent::OnGameEndEvent, GameEnd)
                                                                     .Build();
  return graph;
}

}  // namespace game
