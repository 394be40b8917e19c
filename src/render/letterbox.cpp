/*
 * Computes where a picture sits on an output and maps output points back through the same
 * rectangle.
 */
#include "render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

// The smaller ratio wins. An 800x600 picture on 1600x900 gets scale min(2, 1.5) = 1.5, so it
// covers 1200x900 at x 200, y 0.
Letterbox Letterbox::Fit(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
  const auto pw = static_cast<float>(std::max(pictureWidth, 1));
  const auto ph = static_cast<float>(std::max(pictureHeight, 1));
  const auto ow = static_cast<float>(std::max(outputWidth, 1));
  const auto oh = static_cast<float>(std::max(outputHeight, 1));
  const float scale = std::min(ow / pw, oh / ph);
  // Whole output pixels, so the bars and the picture do not share a blended column.
  const float w = std::round(pw * scale), h = std::round(ph * scale);
  const float x = std::floor((ow - w) / 2), y = std::floor((oh - h) / 2);
  return {engine::Rect{x, y, w, h}, scale, engine::Vector2{pw, ph}};
}

std::optional<engine::Vector2> Letterbox::ToPicture(engine::Vector2 output) const {
  // Divides by the rounded area, not scale_, so its edges meet the picture's edges exactly.
  const engine::Vector2 p{(output.x - area_.x) * picture_.x / area_.width,
                          (output.y - area_.y) * picture_.y / area_.height};
  if (p.x < 0 || p.y < 0 || p.x >= picture_.x || p.y >= picture_.y) return std::nullopt;
  return p;
}

}  // namespace render
