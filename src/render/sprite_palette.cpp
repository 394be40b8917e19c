/*
 * Turns a sprite name into a repeatable colour and does the channel arithmetic for tints and
 * blends. ColorOf hashes the name, takes hue, saturation and value from the hash, and has FromHsv
 * convert them. No state is kept, so the order of calls does not matter.
 */
#include "render/sprite_palette.h"

#include <cmath>

namespace render {

unsigned SpritePalette::Hash(const std::string& name) {
  unsigned h = 2166136261u;
  for (const char c : name) {
    // Without the cast, bytes above 127 would sign-extend where char is signed and change the
    // hash.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

engine::Color SpritePalette::FromHsv(float hue, float saturation, float value) {
  // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5.
  const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const float c = value * saturation;
  const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

engine::Color SpritePalette::ColorOf(const std::string& name) {
  if (name.empty()) return engine::Color::White();
  const unsigned h = Hash(name);
  const float hue = static_cast<float>(h % 360u);
  // Saturation spans 0.35 to 0.64 and value 0.60 to 0.89.
  const float saturation = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
  const float value = 0.6f + static_cast<float>((h >> 17) % 30u) / 100.0f;
  return FromHsv(hue, saturation, value);
}

engine::Color SpritePalette::Multiply(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

engine::Color SpritePalette::Mix(const engine::Color& from, const engine::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace render
