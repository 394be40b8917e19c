#pragma once
// Movement and targeting of a unit driven by its state graph.
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {
class StateGraphOwner;
}

namespace game {

class ArmyView;
class Charactor;

/// Walks a unit along the lane, chooses its target and sends `"Attack"` to the unit's graph once
/// the target is within reach. All movement happens once per physics step, scaled by the step's
/// length in game time.
class StateMove : public engine::Component {
 public:
  StateMove() = default;

  /// Distance to the aim point within which a unit leaves the lane and walks straight at it.
  static constexpr float kApproachRadius = 2.0f;
  /// Margin (in x) by which the enemy base must be nearer than the chosen unit to win.
  static constexpr float kHomePreference = 0.2f;
  /// Distance in x to its own base's centre at which walking to the door ends.
  static constexpr float kDoorDistance = 0.1f;

  /// Clears `target` and starts the move routine (one step per physics step until `"Attack"`).
  void OnMoveToTarget();
  /// Starts the routine that walks the unit out to its own base's centre.
  void OnMoveToDoor();
  /// Stops every routine of this component.
  void StopState();

  /// Chooses the target: the nearest enemy unit (2D distance, later in list order on ties),
  /// replaced by the enemy base when that is nearer in x by more than 0.2, or the base when
  /// there is no enemy unit. Keeps the previous target when there is nothing to choose.
  void GetTarget();
  /// One step toward the target: straight at its aim point when within 2.0, else along the lane.
  void MoveToTarget();
  /// One step along the lane: +x for the player's side, -x for the enemy.
  void MoveLine();

  /// Current target: an enemy unit or the enemy base, or null.
  std::shared_ptr<Charactor> target;
  /// The unit's view (found among the parents at creation).
  ArmyView* army = nullptr;
  /// The unit's graph owner (on the same object).
  engine::StateGraphOwner* owner = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine OnMoveUpdate();
  engine::Routine MoveToDoorUpdate();
  /// World position of the unit.
  [[nodiscard]] engine::Vector3 Position() const;
  /// Whether the unit has a live model to move with.
  [[nodiscard]] bool HasModel() const;
  [[nodiscard]] float StepLength() const;
};

}  // namespace game
