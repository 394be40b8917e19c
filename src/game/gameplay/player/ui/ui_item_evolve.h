#pragma once
// A card of the upgrades screen that shows one age: its picture and its name.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct EvolutionInfo;

/// One age card (the current age, or the next one).
class UIItemEvolve : public engine::Component {
 public:
  /// The age's picture.
  engine::WeakRef<engine::Image> image;
  /// The age's name.
  engine::WeakRef<engine::Text> txtname;

  /// Shows the row's sprite (`GetSprite()`, none when the sprite table lacks it) and its name.
  void SetUp(const EvolutionInfo& evolution) const;
};

}  // namespace game
