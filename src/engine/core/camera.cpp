/*
 * Converts points between world units and screen pixels for a view centred on the camera's object,
 * with one scale for both axes.
 */
#include "engine/core/camera.h"

#include "engine/app/screen.h"
#include "engine/core/game_object.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
  // A NaN fails this test too, so PixelsPerUnit has no zero divisor.
  if (size > 0) orthographic_size_ = size;
}

// With a height of 1080 and size 5, a unit spans 1080 / 10 = 108 pixels.
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) / (2 * orthographic_size_); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 eye = gameObject()->transform()->Position();
  const float scale = PixelsPerUnit();
  return {(world.x - eye.x) * scale + static_cast<float>(Screen::Width()) / 2,
          (world.y - eye.y) * scale + static_cast<float>(Screen::Height()) / 2, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = gameObject()->transform()->Position();
  const float scale = PixelsPerUnit();
  return {(screen.x - static_cast<float>(Screen::Width()) / 2) / scale + eye.x,
          (screen.y - static_cast<float>(Screen::Height()) / 2) / scale + eye.y, screen.z + eye.z};
}

}  // namespace engine
