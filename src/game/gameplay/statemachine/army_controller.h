#pragma once
// A graph-free unit behaviour: one move-then-attack pass run in code.
#include <any>
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace game {

class ArmyView;
class Charactor;
class SkillBase;

/// On the unit's first frame walks toward the nearest enemy (or the enemy base when there is no
/// enemy unit), re-choosing every physics step, until the target's object is within `rageAtk`
/// (3D distance), then plays the skill to its end. Distances here are 3D and a base is aimed at
/// through its own object. `OnStopGame` ends every routine one frame later; disabling ends them
/// too, and the pass is not started again.
class ArmyController : public engine::Component {
 public:
  ArmyController() = default;

  /// Bus handler of `OnStopGame`.
  void OnStopGame(const std::any& obj);

  /// The current target.
  std::shared_ptr<Charactor> target;
  /// The unit's view (among the parents).
  ArmyView* army = nullptr;
  /// The unit's skill (among the parents).
  SkillBase* skill = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// Distance to the target's object within which the unit walks straight at it.
  static constexpr float kApproachRadius = 2.0f;

  engine::Routine Pass();
  engine::Routine StopNextFrame();
  void GetTarget();
  void MoveToTarget();
  void MoveLine() const;
  [[nodiscard]] bool HasModel() const;
};

}  // namespace game
