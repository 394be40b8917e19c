#pragma once
// Figure space to output pixels: a figure stands with its feet on its origin, x forward (the
// way it faces), y up, one unit tall; it may be tipped over about its feet (falling).
#include <cmath>

#include "engine/core/vector.h"
#include "engine/ui/color.h"

namespace render::art {

struct FigureFrame {
  /// The output pixel under the feet.
  engine::Vector2 feet;
  /// Output pixels per figure unit.
  float ppu = 64;
  /// +1 when the figure faces right on the output, -1 left.
  float facing = -1;
  /// Tipped backwards by this many radians about the feet.
  float tilt = 0;

  /// A figure point as an output pixel.
  [[nodiscard]] engine::Vector2 P(engine::Vector2 p) const {
    if (tilt != 0) {
      const float c = std::cos(tilt), s = std::sin(tilt);
      p = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    return {feet.x + facing * p.x * ppu, feet.y - p.y * ppu};
  }
  /// A figure length in output pixels.
  [[nodiscard]] float L(float length) const { return length * ppu; }
};

/// The colour a figure's part is drawn in: flat white during a hit flash, faded by the figure's
/// opacity otherwise.
struct Ink {
  bool flat = false;
  float alpha = 1;
  [[nodiscard]] engine::Color operator()(const engine::Color& c) const {
    return flat ? engine::Color{1, 1, 1, alpha} : c.WithAlpha(c.a * alpha);
  }
};

/// The unit vector at an angle from straight down, positive toward the front.
[[nodiscard]] inline engine::Vector2 Along(float angle) { return {std::sin(angle), -std::cos(angle)}; }

}  // namespace render::art
