#pragma once
// An orthographic camera: it looks down the view axis at its object's position and shows
// 2 x orthographicSize world units from the bottom of the screen to the top, the width
// following the Screen's aspect. World points map to screen pixels (origin bottom-left, y up).
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5.0f;

  /// Half the height of the view in world units.
  [[nodiscard]] float OrthographicSize() const { return orthographic_size_; }
  /// Sets the half height; values that are not positive are ignored.
  void SetOrthographicSize(float size);

  /// The world point as a screen pixel position; z is the distance along the view axis from
  /// the camera's plane.
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The screen point (x, y in pixels, z the distance from the camera's plane) as a world point.
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;

 private:
  /// Screen pixels per world unit.
  [[nodiscard]] float PixelsPerUnit() const;

  float orthographic_size_ = kDefaultOrthographicSize;
};

}  // namespace engine
