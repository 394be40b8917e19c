#pragma once
// Starts and stops a unit's skill for its state graph.
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace engine {
class StateGraphOwner;
}

namespace game {

class ArmyView;
class Charactor;
class StateMove;

/// The attack part of a unit's behaviour. `Attack()` plays the unit's skill against the move
/// component's target; `exit()` lets the skill finish its current step and stop. An attack asked
/// while a stop is still finishing begins once that stop has ended, so one skill never runs two
/// attack loops at once; a stop asked before such an attack began cancels it.
class StateAtk : public engine::Component {
 public:
  StateAtk() = default;

  /// Starts `army->skill->Play(stateMove->target)` on this component.
  void Attack();
  /// Starts `army->skill->Stop()` on this component (the skill finishes, then shows the run).
  void exit();
  /// Whether a stop is still finishing.
  [[nodiscard]] bool IsStopping() const { return stopping_ > 0; }

  /// The unit's view (found among the parents at creation).
  ArmyView* army = nullptr;
  /// The unit's move component (on the same object).
  StateMove* stateMove = nullptr;
  /// The unit's graph owner (on the same object).
  engine::StateGraphOwner* owner = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine AttackRoutine(std::shared_ptr<Charactor> target);
  engine::Routine StopRoutine();

  engine::Coroutine pending_;  // an attack waiting for a stop to end
  bool attackPending_ = false;
  int stopping_ = 0;
};

}  // namespace game
