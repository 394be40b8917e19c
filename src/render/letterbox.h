#pragma once
// Where a picture of a fixed size goes in an output of another size: scaled by one factor for
// both axes (never stretched) to the largest size that fits, centred, with bars on the two
// sides or above and below. Maps output points back to picture points, so a click lands where
// the player saw it.
#include <optional>

#include "engine/core/vector.h"
#include "engine/ui/rect.h"

namespace render {

class Letterbox {
 public:
  /// The picture of `pictureWidth` x `pictureHeight` fitted into an output of `outputWidth` x
  /// `outputHeight`; sizes below 1 count as 1.
  [[nodiscard]] static Letterbox Fit(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

  /// The picture's rect on the output (top-left corner, size; output pixels).
  [[nodiscard]] const engine::Rect& Area() const { return area_; }
  /// Output pixels per picture pixel.
  [[nodiscard]] float Scale() const { return scale_; }
  /// An output point (origin top-left) as a picture point (origin top-left); none in the bars.
  [[nodiscard]] std::optional<engine::Vector2> ToPicture(engine::Vector2 output) const;

 private:
  Letterbox(engine::Rect area, float scale, engine::Vector2 picture) : area_(area), scale_(scale), picture_(picture) {}

  engine::Rect area_;
  float scale_;
  engine::Vector2 picture_;
};

}  // namespace render
