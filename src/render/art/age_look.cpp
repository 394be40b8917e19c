/*
 * Keeps one constant table of palettes and scenery choices, and works out which age a number, a
 * sprite name or the running scene refers to. A number is clamped and used as an index into the
 * table. A sprite is stripped to its bare name and matched against the age suffixes, while the
 * scene is searched for active home layers. Both searches answer 0 when nothing fits, and a caller
 * that passes this 0 on to the table lookup gets the first age.
 */
#include "render/art/age_look.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace render::art {
namespace {

// Takes channels from 0 to 255 and scales them to 0..1 with full alpha, so 51 becomes 0.2.
constexpr engine::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

// Each age's look, in age order.
constexpr std::array<AgeLook, AgeLook::kAges> kLooks = {{
    // Stone: a warm, hazy morning over smoking volcanoes and fern thickets.
    AgeLook{1, Rgb(246, 178, 107), Rgb(255, 226, 170), Rgb(255, 244, 200), Rgb(255, 236, 214), Skyline::Volcanoes,
            Rgb(150, 96, 86), Rgb(118, 72, 70), Scenery::Ferns, Rgb(70, 112, 48), Rgb(104, 150, 62), Rgb(150, 160, 70),
            Rgb(120, 128, 56), Rgb(168, 128, 86), Rgb(128, 92, 60), Rgb(150, 118, 84), Rgb(112, 86, 60),
            Rgb(196, 160, 92), Rgb(92, 64, 40)},
    // Bronze: a hard blue desert sky, flat-topped mesas and dark cypresses.
    AgeLook{2, Rgb(74, 146, 220), Rgb(178, 218, 240), Rgb(255, 250, 220), Rgb(250, 250, 250), Skyline::Mesas,
            Rgb(214, 150, 96), Rgb(180, 116, 76), Scenery::Cypresses, Rgb(40, 82, 52), Rgb(66, 116, 70),
            Rgb(200, 180, 110), Rgb(170, 150, 88), Rgb(222, 196, 140), Rgb(176, 150, 100), Rgb(226, 196, 140),
            Rgb(186, 154, 104), Rgb(176, 96, 56), Rgb(200, 140, 50)},
    // Medieval: a soft sky over green hills and pine woods.
    AgeLook{3, Rgb(110, 170, 230), Rgb(200, 228, 246), Rgb(255, 252, 230), Rgb(255, 255, 255), Skyline::Hills,
            Rgb(104, 150, 120), Rgb(84, 126, 104), Scenery::Pines, Rgb(34, 84, 54), Rgb(52, 112, 70), Rgb(96, 160, 72),
            Rgb(74, 132, 56), Rgb(150, 144, 132), Rgb(104, 100, 94), Rgb(170, 170, 170), Rgb(126, 126, 132),
            Rgb(60, 80, 150), Rgb(220, 190, 80)},
    // Gunpowder: a smoky amber overcast, windmills on grey hills, wooden fences.
    AgeLook{4, Rgb(150, 140, 130), Rgb(226, 196, 150), Rgb(255, 214, 150), Rgb(200, 196, 190), Skyline::Windmills,
            Rgb(118, 120, 122), Rgb(92, 94, 98), Scenery::Fences, Rgb(96, 74, 50), Rgb(134, 104, 70), Rgb(120, 126, 70),
            Rgb(96, 100, 56), Rgb(120, 96, 70), Rgb(86, 68, 50), Rgb(140, 120, 100), Rgb(104, 88, 72), Rgb(70, 76, 84),
            Rgb(160, 40, 40)},
    // Modern: a violet dusk over a city skyline and power lines.
    AgeLook{5, Rgb(52, 40, 92), Rgb(236, 120, 90), Rgb(255, 220, 170), Rgb(160, 120, 150), Skyline::City,
            Rgb(66, 56, 90), Rgb(48, 42, 70), Scenery::Pylons, Rgb(40, 40, 48), Rgb(70, 70, 80), Rgb(84, 96, 76),
            Rgb(60, 70, 56), Rgb(70, 72, 76), Rgb(44, 46, 50), Rgb(110, 116, 110), Rgb(78, 84, 80), Rgb(62, 70, 58),
            Rgb(230, 190, 40)},
}};

// The sprite suffix of each age, as the base and evolution tables name them.
constexpr const char* kAgeNames[AgeLook::kAges] = {"stone", "bronze", "medieval", "gunpowder", "modern"};

}  // namespace

// The index is the age minus one, so the table rows must stay in age order: 0 is clamped to 1 and
// reads row 0, 9 is clamped to 5 and reads row 4.
const AgeLook& AgeLook::For(int age) { return kLooks[static_cast<std::size_t>(std::clamp(age, 1, kAges) - 1)]; }

std::string AgeLook::NameOf(const std::string& sprite) {
  const std::size_t slash = sprite.find_last_of('/');
  std::string name = slash == std::string::npos ? sprite : sprite.substr(slash + 1);
  // The length test keeps a name that is nothing but ".png" from becoming empty, and makes the
  // subtraction valid for shorter names.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
  return name;
}

int AgeLook::AgeOfSprite(const std::string& file) {
  const std::string sprite = NameOf(file);
  const std::size_t cut = sprite.find('_');
  if (cut == std::string::npos) return 0;
  const std::string head = sprite.substr(0, cut);
  if (head != "home" && head != "evolution") return 0;
  // The whole rest after the first underscore has to match, so "home_stone" gives 1 but
  // "home_stone_2" gives 0.
  for (int i = 0; i < kAges; ++i)
    if (sprite.compare(cut + 1, std::string::npos, kAgeNames[i]) == 0) return i + 1;
  return 0;
}

int AgeLook::AgeOnShow() {
  static constexpr const char kPrefix[] = "HomeLayer_Age";
  // sizeof counts the closing null character, hence the minus one: the prefix is 13 characters
  // long.
  constexpr std::size_t kLength = sizeof(kPrefix) - 1;
  int age = 0;
  for (const engine::GameObject* object : engine::World::Get().Objects()) {
    const std::string& name = object->Name();
    // Exactly one character may follow the prefix. This rules out "HomeLayer_Age12" and makes
    // reading the character at kLength below valid.
    if (name.size() != kLength + 1 || name.compare(0, kLength, kPrefix) != 0) continue;
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
    const int digit = name[kLength] - '0';
    // A character other than 1 to 5 is ignored; when several layers are active the highest wins,
    // so 2 and 3 together give 3.
    if (digit >= 1 && digit <= kAges) age = std::max(age, digit);
  }
  return age;
}

}  // namespace render::art
