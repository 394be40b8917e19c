/*
 * Turns a skin name into a fixed description of the figure to draw. For first asks its cache by
 * the full skin name. On a miss it cuts the name down with KindOf, searches a constant table and
 * falls back to a plain look. The references it returns point at function-local statics that are
 * not changed once built, so callers may hold them until the program exits.
 */
#include "render/art/unit_look.h"

#include <map>
#include <unordered_map>

namespace render::art {
namespace {

constexpr engine::Color kHide{0.55f, 0.4f, 0.25f, 1};
constexpr engine::Color kLinen{0.8f, 0.72f, 0.55f, 1};
constexpr engine::Color kWool{0.5f, 0.45f, 0.4f, 1};
constexpr engine::Color kSteelCloth{0.6f, 0.62f, 0.66f, 1};
constexpr engine::Color kCoat{0.45f, 0.3f, 0.25f, 1};
constexpr engine::Color kDrab{0.42f, 0.46f, 0.32f, 1};
constexpr engine::Color kBlack{0.2f, 0.2f, 0.24f, 1};
/// Skins whose look is kept (a bound for skins named from outside).
constexpr std::size_t kMaxKeptSkins = 256;

}  // namespace

// A weapon not listed here counts as melee, so a new shooting weapon has to be added to these
// cases.
bool UnitLook::Ranged() const {
  switch (weapon) {
    case Weapon::Sling:
    case Weapon::Bow:
    case Weapon::Crossbow:
    case Weapon::Musket:
    case Weapon::Rifle:
    case Weapon::Cannon: return true;
    default: return false;
  }
}

std::string UnitLook::KindOf(const std::string& skin) {
  std::string kind = skin;
  // Everything from the first "_enemy" to the end goes, so "knight_enemy" and "knight_enemy_2"
  // both give "knight"; a name without it comes back whole.
  if (const auto cut = kind.find("_enemy"); cut != std::string::npos) kind.erase(cut);
  return kind;
}

const UnitLook& UnitLook::For(const std::string& skin) {
  // The values are positional and follow the member order of UnitLook: mount, weapon, headgear,
  // shield, outfit, armour.
  static const std::map<std::string, UnitLook> looks = {
      {"clubman", {Mount::None, Weapon::Club, Headgear::Hair, Shield::None, kHide, false}},
      {"slinger", {Mount::None, Weapon::Sling, Headgear::Band, Shield::None, kHide, false}},
      {"mammoth_rider", {Mount::Mammoth, Weapon::Spear, Headgear::Hair, Shield::None, kHide, false}},
      {"spearman", {Mount::None, Weapon::Spear, Headgear::Helmet, Shield::Round, kLinen, false}},
      {"archer", {Mount::None, Weapon::Bow, Headgear::Band, Shield::None, kLinen, false}},
      {"chariot", {Mount::Chariot, Weapon::Spear, Headgear::Helmet, Shield::None, kLinen, false}},
      {"swordsman", {Mount::None, Weapon::Sword, Headgear::Helmet, Shield::Kite, kWool, true}},
      {"crossbowman", {Mount::None, Weapon::Crossbow, Headgear::Kettle, Shield::None, kWool, false}},
      {"knight", {Mount::Horse, Weapon::Lance, Headgear::Crest, Shield::Kite, kSteelCloth, true}},
      {"halberdier", {Mount::None, Weapon::Halberd, Headgear::Morion, Shield::None, kCoat, true}},
      {"musketeer", {Mount::None, Weapon::Musket, Headgear::Tricorn, Shield::None, kCoat, false}},
      {"cuirassier", {Mount::Horse, Weapon::Sword, Headgear::Plume, Shield::None, kCoat, true}},
      {"riot_trooper", {Mount::None, Weapon::Baton, Headgear::Riot, Shield::Riot, kBlack, true}},
      {"rifleman", {Mount::None, Weapon::Rifle, Headgear::Combat, Shield::None, kDrab, false}},
      {"tank", {Mount::Tank, Weapon::Cannon, Headgear::Combat, Shield::None, kDrab, true}},
  };
  // Built from the member defaults: on foot, a stick, bare head, no shield, grey clothes.
  static const UnitLook plain;
  // Every figure asks each frame: the answer for each skin (either side's) is kept.
  static std::unordered_map<std::string, const UnitLook*> bySkin;
  // Keyed by the uncut name, so a hit skips the string copy that KindOf makes.
  if (const auto kept = bySkin.find(skin); kept != bySkin.end()) return *kept->second;
  const auto it = looks.find(KindOf(skin));
  const UnitLook* look = it == looks.end() ? &plain : &it->second;
  // Once 256 skins are kept, a new one still gets the right look, but by way of the table on each
  // call.
  if (bySkin.size() < kMaxKeptSkins) bySkin.emplace(skin, look);
  return *look;
}

}  // namespace render::art
