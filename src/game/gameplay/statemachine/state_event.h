#pragma once
// Watches a unit's target and newly spawned enemies for its state graph.
#include <memory>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "game/model/binding_status.h"

namespace engine {
class StateGraphOwner;
}

namespace game {

class Army;
class ArmyView;
class StateMove;

/// Sends `"OnKill"` every frame in which the move component's target is missing or destroyed,
/// and `"OnStop"` when the unit is attacking the enemy base and an enemy unit spawned after it
/// (while it was enabled) comes within `rageAtk` + 0.5 along x, whatever its y.
class StateEvent : public engine::Component {
 public:
  StateEvent() = default;

  /// Extra reach, in x, at which a newly spawned enemy stops an attack on the base.
  static constexpr float kStopMargin = 0.5f;

  /// Starts a routine that watches one enemy unit every frame: it ends when that unit's view is
  /// inactive or the target is a base, and sends `"OnStop"` (then ends) once the unit is within
  /// `rageAtk` + 0.5 along x.
  void CheckTarget(std::shared_ptr<Army> watched);
  /// `ArmyVM` change callback: remembers enemy units as they are added.
  void OnBind(std::shared_ptr<Army> unit, BindingStatus status);

  /// The unit's view (found among the parents at creation).
  ArmyView* armyView = nullptr;
  /// The unit's move component (on the same object).
  StateMove* stateMove = nullptr;
  /// The unit's graph owner (on the same object).
  engine::StateGraphOwner* owner = nullptr;
  /// Enemy units spawned while this unit was enabled.
  std::vector<std::shared_ptr<Army>> armyCreate;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine CheckTargetRoutine(std::shared_ptr<Army> watched);
  /// Whether `unit`'s view is within reach + 0.5 of this unit along x.
  [[nodiscard]] bool IsNear(const Army& unit) const;
  void Send(const char* event) const;
};

}  // namespace game
