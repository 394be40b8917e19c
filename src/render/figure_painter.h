#pragma once
// Draws the figure of an animated unit: what it rides, its legs, body, arms, head, headgear,
// shield and weapon (UnitLook, by its skin's kind), posed by the animation playing on its first
// track (FigurePose: idle, walk, attack, death), its clothes mixed with blue for the player's
// side and orange for "_enemy" skins, and flat white while its renderer's material is FlatWhite.
//
// The figure stands with its feet on its origin, one unit tall, and faces -x in its own space
// (the side the game's unit art faces); a negative x scale turns it around.
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/core/vector.h"
#include "engine/ui/color.h"
#include "engine/ui/material.h"
#include "render/figure_pose.h"
#include "render/painter.h"

namespace render {

class FigurePainter {
 public:
  explicit FigurePainter(Painter& painter) : painter_(painter) {}

  /// Where and how large: the output pixel under the feet, output pixels per figure unit and
  /// the way it faces on the output (+1 right, -1 left).
  struct Placement {
    engine::Vector2 feet;
    float pixelsPerUnit = 64;
    float facing = -1;
  };

  /// A figure's colours: clothes, limbs, skin, metal, and its side's colour.
  struct Palette {
    engine::Color body, limbs, head, weapon, side;
  };

  /// Draws the figure of the skeleton.
  void Draw(const engine::Skeleton& skeleton, const Placement& placement, engine::Material material);

  /// The pose of a skeleton now: its first track's animation and time, or idle at rest.
  [[nodiscard]] static FigurePose PoseOf(const engine::Skeleton& skeleton);
  /// Whether the skeleton's skin belongs to the enemy side (its name has "enemy").
  [[nodiscard]] static bool IsEnemySkin(const std::string& skin);

 private:
  [[nodiscard]] static Palette PaletteOf(const engine::Skeleton& skeleton, engine::Material material);
  // Whether the part's slot shows an attachment (parts of slots the data lacks are always drawn).
  [[nodiscard]] static bool Shows(const engine::Skeleton& skeleton, const char* slot);

  /// The player's and the enemy's colours, mixed into their units' clothes.
  static constexpr engine::Color kPlayerSide{0.3f, 0.55f, 1.0f, 1};
  static constexpr engine::Color kEnemySide{1.0f, 0.55f, 0.15f, 1};

  Painter& painter_;
};

}  // namespace render
