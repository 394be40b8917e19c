#pragma once
// Colours for named sprites. There are no sprite images: each name stands for a picture, so the
// front end fills its rect with a colour of its own, stable from run to run, derived from the name.
#include <string>

#include "engine/ui/color.h"

namespace render {

class SpritePalette {
 public:
  SpritePalette() = delete;

  /// A mid-bright, moderately saturated colour chosen by the name's hash (opaque white for "").
  [[nodiscard]] static engine::Color ColorOf(const std::string& name);
  /// Channel-wise product of two colours (a tint applied to a base colour).
  [[nodiscard]] static engine::Color Multiply(const engine::Color& a, const engine::Color& b);
  /// A colour from hue (degrees), saturation and value (0..1), opaque.
  [[nodiscard]] static engine::Color FromHsv(float hue, float saturation, float value);
  /// The colour moved toward `to` by t (0 keeps it, 1 gives `to`); alpha included.
  [[nodiscard]] static engine::Color Mix(const engine::Color& from, const engine::Color& to, float t);
  /// FNV-1a hash of the name: the stable seed of its colours.
  [[nodiscard]] static unsigned Hash(const std::string& name);
};

}  // namespace render
