#pragma once
// What each unit kind looks like, by the base name of its skin ("clubman", "knight_enemy" ->
// "knight"): what it rides, what it fights with, what it wears on its head, its shield and the
// colour of its clothes. Kinds it does not know get a plain foot soldier.
#include <string>

#include "engine/ui/color.h"

namespace render::art {

enum class Mount { None, Mammoth, Chariot, Horse, Tank };
enum class Weapon { Stick, Club, Sling, Spear, Bow, Sword, Crossbow, Lance, Halberd, Musket, Baton, Rifle, Cannon };
enum class Headgear { None, Hair, Band, Helmet, Crest, Kettle, Morion, Tricorn, Plume, Riot, Combat };
enum class Shield { None, Round, Kite, Riot };

struct UnitLook {
  Mount mount = Mount::None;
  Weapon weapon = Weapon::Stick;
  Headgear headgear = Headgear::None;
  Shield shield = Shield::None;
  /// The clothes before the side's colour is mixed in.
  engine::Color outfit{0.6f, 0.6f, 0.6f, 1};
  /// Whether the body wears metal (drawn with a breastplate).
  bool armour = false;

  /// Whether the weapon shoots (held level while attacking, with a flash or a release).
  [[nodiscard]] bool Ranged() const;
  /// The look of a skin (its "_enemy" suffix ignored); the plain soldier for unknown skins.
  [[nodiscard]] static const UnitLook& For(const std::string& skin);
  /// The skin without the enemy side's suffix.
  [[nodiscard]] static std::string KindOf(const std::string& skin);
};

}  // namespace render::art
