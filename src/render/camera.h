#pragma once
// Maps a plane (world units, or UI pixels with the origin bottom-left and y up) to the pixels of
// an output surface (origin top-left, y down): pixel = offset + (x * scaleX, -y * scaleY).
#include "engine/core/vector.h"
#include "engine/ui/rect.h"

namespace render {

class Camera {
 public:
  /// Half the lane width shown across the output, in world units (x from -10 to +10).
  static constexpr float kHalfWidth = 10.0f;
  /// The world point shown at the centre of the output: a little above the lane, so the bases
  /// and their bars fit between the bottom and top rows of the interface.
  static constexpr engine::Vector2 kWorldCentre{0.0f, 1.2f};

  Camera(float scaleX, float scaleY, float offsetX, float offsetY)
      : scale_x_(scaleX), scale_y_(scaleY), offset_x_(offsetX), offset_y_(offsetY) {}

  /// The world camera for an output of that size: kHalfWidth units either side of kWorldCentre,
  /// square pixels.
  [[nodiscard]] static Camera World(int width, int height);
  /// The UI camera: a screen of `screenWidth` x `screenHeight` UI pixels stretched over the output.
  [[nodiscard]] static Camera Ui(int screenWidth, int screenHeight, int width, int height);

  /// A plane point as an output pixel position.
  [[nodiscard]] engine::Vector2 ToPixel(engine::Vector2 point) const {
    return {offset_x_ + point.x * scale_x_, offset_y_ - point.y * scale_y_};
  }
  /// A plane rect (min corner, size) as an output rect (top-left corner, size).
  [[nodiscard]] engine::Rect ToPixel(const engine::Rect& rect) const {
    const engine::Vector2 topLeft = ToPixel(engine::Vector2{rect.x, rect.y + rect.height});
    return {topLeft.x, topLeft.y, rect.width * scale_x_, rect.height * scale_y_};
  }
  /// An output pixel as a plane point (the inverse of ToPixel).
  [[nodiscard]] engine::Vector2 FromPixel(engine::Vector2 pixel) const {
    return {(pixel.x - offset_x_) / scale_x_, (offset_y_ - pixel.y) / scale_y_};
  }

  /// Output pixels per plane unit, horizontally and vertically.
  [[nodiscard]] float ScaleX() const { return scale_x_; }
  [[nodiscard]] float ScaleY() const { return scale_y_; }

 private:
  float scale_x_, scale_y_, offset_x_, offset_y_;
};

}  // namespace render
