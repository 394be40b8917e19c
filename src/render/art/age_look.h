#pragma once
// The look of each of the game's five ages: the colours of its sky, distant land, near scenery,
// ground and lane, and the building materials of its bases. Ages are numbered from 1; anything
// outside 1..5 reads as the nearest age.
#include <string>

#include "engine/ui/color.h"

namespace render::art {

/// What stands in the distance and near the lane.
enum class Skyline { Volcanoes, Mesas, Hills, Windmills, City };
enum class Scenery { Ferns, Cypresses, Pines, Fences, Pylons };

struct AgeLook {
  int age = 1;
  engine::Color skyTop, skyBottom;
  /// The sun (or moon) and the clouds.
  engine::Color sun, cloud;
  Skyline skyline = Skyline::Hills;
  engine::Color far, farShade;
  Scenery scenery = Scenery::Pines;
  engine::Color nearDark, nearLight;
  engine::Color ground, groundDark;
  engine::Color lane, laneEdge;
  /// The base building: walls, their shaded side, roof and trim.
  engine::Color wall, wallShade, roof, trim;

  /// Ages there are looks for.
  static constexpr int kAges = 5;
  /// The look of an age (clamped into 1..kAges).
  [[nodiscard]] static const AgeLook& For(int age);
  /// The age a base or evolution sprite stands for ("home_stone", "evolution_modern", also as
  /// its file "sprites/home_stone.png"), 0 for any other name.
  [[nodiscard]] static int AgeOfSprite(const std::string& sprite);
  /// A sprite's name without the folder and extension of its file ("sprites/x.png" -> "x").
  [[nodiscard]] static std::string NameOf(const std::string& sprite);
  /// The age of the bases on show now (the highest active "HomeLayer_AgeN" object), 0 when the
  /// scene has none.
  [[nodiscard]] static int AgeOnShow();
};

}  // namespace render::art
