#pragma once
// Pictures for the game's plain visual objects: the shots and hit effects are objects with a
// position, rotation and scale but nothing to draw, known by the name their templates give them.
// Each name gets a simple shape; the object's scale sets its size in world units.
#include <string>

#include "engine/ui/color.h"

namespace render {

struct EffectShape {
  enum class Kind {
    /// A filled circle of diameter `size`.
    Disc,
    /// A stick `size` long along the object's rotation.
    Streak,
    /// A ring of rays around a disc, `size` across.
    Burst,
    /// A rough, shaded rock `size` across, turning with the object.
    Rock,
    /// An arrow `size` long pointing the way the object's rotation says it flies.
    Arrow,
    /// A small hot slug `size` across with a short bright trail.
    Slug,
    /// A puff of dust and a fading fallen shape where a unit died, `size` across.
    Dust,
  };
  Kind kind = Kind::Disc;
  engine::Color color;
  /// World units at scale 1.
  float size = 1;

  /// The shape of an effect object of that name, or null for objects that are not effects.
  [[nodiscard]] static const EffectShape* For(const std::string& name);
};

}  // namespace render
