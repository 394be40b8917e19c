#pragma once
// The point a unit walks to and shoots at for a given target.
#include <memory>

#include "engine/core/vector.h"
#include "game/common/team.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Army;
class Charactor;
class Home;

/// Targeting shared by the unit behaviours and skills. Aim points: a unit is aimed at through its
/// view object, a base through the `center` of its current layer (found through the base's
/// `HomeManager` on its view).
class TargetPoint {
 public:
  TargetPoint() = delete;

  /// The object whose position is the aim point of `target`; null when the target is missing,
  /// has no live view, or is a base without a layer.
  [[nodiscard]] static engine::GameObject* AimObjectOf(const Charactor* target);
  /// The transform of `AimObjectOf(target)`, or null.
  [[nodiscard]] static engine::Transform* AimOf(const Charactor* target);
  /// Whether the target is a base (`Home`).
  [[nodiscard]] static bool IsHome(const Charactor* target);
  /// Whether the target is missing or its model is marked destroyed.
  [[nodiscard]] static bool IsGone(const std::shared_ptr<Charactor>& target);

  /// The unit of `ArmyVM` not of `team` whose view is nearest to `from` in x and y, the later in
  /// list order among equally near ones; `best` receives its distance. Null when there is none.
  [[nodiscard]] static std::shared_ptr<Army> NearestEnemy(Team team, engine::Vector3 from, float* best = nullptr);
  /// The first base of `HomeVM` not of `team`, or null.
  [[nodiscard]] static std::shared_ptr<Home> EnemyBase(Team team);
  /// The first base of `HomeVM` of `team`, or null.
  [[nodiscard]] static std::shared_ptr<Home> OwnBase(Team team);
  /// Walking direction along x on the lane: -1 for `Team::Enemy`, +1 for every other team.
  [[nodiscard]] static float LaneDirection(Team team) { return team == Team::Enemy ? -1.0f : 1.0f; }
  /// `from` moved toward `to` in x and y by at most `step`, stopping on it, with z 0.
  [[nodiscard]] static engine::Vector3 StepToward(engine::Vector3 from, engine::Vector3 to, float step);
};

}  // namespace game
