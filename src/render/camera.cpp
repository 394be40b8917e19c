/*
 * Works out the scales and offsets of the world and interface cameras from the output's size.
 */
#include "render/camera.h"

#include <algorithm>

namespace render {

Camera Camera::World(int width, int height) {
  // A 1280 x 720 output gets 64 pixels a unit and a y offset of 436.8, which puts world y 1.2 at
  // row 360.
  const float scale = static_cast<float>(std::max(width, 1)) / (2 * kHalfWidth);
  return {scale, scale, static_cast<float>(width) / 2.0f - kWorldCentre.x * scale,
          static_cast<float>(height) / 2.0f + kWorldCentre.y * scale};
}

Camera Camera::Ui(int screenWidth, int screenHeight, int width, int height) {
  const float sx = static_cast<float>(width) / static_cast<float>(std::max(screenWidth, 1));
  const float sy = static_cast<float>(height) / static_cast<float>(std::max(screenHeight, 1));
  // The full height as offset puts y = 0 on the bottom edge.
  return {sx, sy, 0.0f, static_cast<float>(height)};
}

}  // namespace render
