#pragma once
// The world's backdrop for an age: a sky shaded toward the horizon with its sun and drifting
// clouds, a distant skyline and nearer scenery that slide slower than the world when the camera
// moves (parallax), then the ground and the lane the units walk on.
#include "render/art/age_look.h"
#include "render/camera.h"
#include "render/painter.h"

namespace render::art {

class BackdropPainter {
 public:
  /// World height of the horizon, and the lane band the units walk in and the bases stand on.
  static constexpr float kHorizonY = 0.0f;
  static constexpr float kLaneTop = -0.1f;
  static constexpr float kLaneBottom = -0.9f;
  /// How far the distant skyline and the near scenery follow the camera (0 still, 1 with it).
  static constexpr float kFarParallax = 0.15f;
  static constexpr float kNearParallax = 0.5f;

  explicit BackdropPainter(Painter& painter) : painter_(painter) {}

  /// Draws the whole backdrop of the age over an output of that size; `seconds` of game time
  /// move the clouds and the windmills.
  void Draw(const AgeLook& look, const Camera& camera, int width, int height, double seconds);

  /// The plain sky's colour at an output row (what shows where nothing stands in front).
  [[nodiscard]] static engine::Color SkyAt(const AgeLook& look, const Camera& camera, int width, float pixelY);
  /// World units a layer is moved by so that it follows the camera by `parallax`: the camera's
  /// centre times (1 - parallax).
  [[nodiscard]] static float LayerShift(const Camera& camera, int width, int height, float parallax);

 private:
  void DrawSky(const AgeLook& look, const Camera& camera, float width, float horizon);
  void DrawClouds(const AgeLook& look, const Camera& camera, int width, int height, double seconds);
  void DrawGround(const AgeLook& look, const Camera& camera, int width, int height);

  Painter& painter_;
};

}  // namespace render::art
