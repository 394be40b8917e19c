#pragma once
// A place in a screen that shows one unit's portrait (the evolution popup's new units).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

/// Shows the portrait of one unit under its anchor `center`.
class ArmyItem : public engine::Component {
 public:
  ArmyItem() = default;

  /// The UI anchor the portrait is placed on.
  engine::WeakRef<engine::GameObject> center;

  /// Destroys every child of `center`, then makes the unit's portrait (`ArmyData::CreateArmyUI`),
  /// parents it to `center` and places it at local position (0, 0, 0).
  void SetUp(int id) const;
};

}  // namespace game
