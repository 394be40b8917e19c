#pragma once
// The building templates of the two bases, one per age.
#include <vector>

#include "game/common/team.h"

namespace engine {
class Prefab;
}

namespace game {

/// Geometry of a base's layer, in world units relative to the base.
struct HomeLayerLayout {
  HomeLayerLayout() = delete;
  /// Distance from the base to the spawn line, toward the middle of the lane.
  static constexpr float kSpawnOffset = 1.2f;
  /// Height of the point units aim for.
  static constexpr float kCenterHeight = 0.2f;
  /// Vertical band of spawned units.
  static constexpr float kSpawnMinY = -0.6f;
  static constexpr float kSpawnMaxY = -0.2f;
  /// Size of the building's images.
  static constexpr float kWidth = 2.4f;
  static constexpr float kHeight = 2.8f;
};

/// One `HomeLayer` template per age of the base table (ages 1, 2, ... in order) for the base of
/// `team`: the building image of the age (its `HomeData` sprite), a second image in the side's
/// colour, the spawn line toward the middle of the lane, the aiming centre and the spawn band.
/// Built once; the templates live to the end of the process.
[[nodiscard]] const std::vector<const engine::Prefab*>& HomeLayerTemplates(Team team);

}  // namespace game
