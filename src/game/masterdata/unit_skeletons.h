#pragma once
// The animated figure of each unit kind: shared skeleton data built from the unit's view row.
#include <memory>

#include "engine/anim/skeleton_data.h"
#include "game/masterdata/army_model.h"

namespace game {

/// Skeleton data of the units, for the menu portraits and the battle views alike. Every unit has
/// the slots "body", "head" and "weapon", one skin per side (`skinName`, `skinEnemyName`) dressing
/// them as "<skin>/<slot>", and three animations named by its row: idle, run and attack, the
/// attack firing the event "attack" at its hit frame.
class UnitSkeletons {
 public:
  UnitSkeletons() = delete;

  /// Name of the hit-frame event of every attack animation.
  static constexpr const char* kAttackEvent = "attack";
  /// Seconds of one idle pass.
  static constexpr float kIdleDuration = 1.0f;
  /// Seconds of one walk cycle.
  static constexpr float kRunDuration = 0.8f;
  /// Seconds of one attack swing; shorter than every unit's `durationSkill`.
  static constexpr float kAttackDuration = 0.5f;
  /// Seconds from the start of the swing to the hit frame.
  static constexpr float kAttackHitFrame = 0.3f;

  /// Builds the skeleton data of one unit kind.
  [[nodiscard]] static std::shared_ptr<engine::SkeletonData> Build(const ArmyModel& model);
  /// The shared skeleton data of a unit kind, built on first request (and again when the row's
  /// skins or animation names changed since).
  [[nodiscard]] static std::shared_ptr<const engine::SkeletonData> For(const ArmyModel& model);
};

}  // namespace game
