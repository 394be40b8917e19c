#pragma once
// The menu portrait of a unit: its animated figure standing idle in the player's colours.
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/masterdata/army_info.h"
#include "game/masterdata/army_model.h"

namespace game {

/// A unit portrait, made by `ArmyData::CreateArmyUI` from the unit's "ArmyUI/<Unit>" template.
class ArmyUI : public engine::Component {
 public:
  ArmyUI() = default;

  /// The unit's `armyID`.
  int id = 0;
  /// The animated figure (a skeleton component inside the canvas).
  engine::WeakRef<engine::SkeletonGraphic> skeletonGraphic;
  /// The unit kind presented.
  ArmyModel armyModel;

  /// The `ArmyInfo` of `id`, or null.
  [[nodiscard]] const ArmyInfo* InFor() const;

  /// Keeps the model and its id; plays its idle animation looping on the first track and dresses
  /// the figure in the player's skin (`skinName`).
  void SetCharactor(const ArmyModel& model);
};

}  // namespace game
