#pragma once
// The two parallax layers of an age's backdrop: the distant skyline (volcanoes, mesas and
// pyramids, hills with far towers, windmills, a city) and the scenery standing at the horizon
// (ferns, cypresses, pines, fences, power pylons). Laid out in world units from a fixed noise,
// so the same stretch of land looks the same every frame.
#include "render/art/age_look.h"
#include "render/camera.h"
#include "render/painter.h"

namespace render::art {

class SkylinePainter {
 public:
  SkylinePainter(Painter& painter, const AgeLook& look, const Camera& camera, int width, int height);

  /// Which parts of the distant layer to draw: what stands still, or what moves with time
  /// (smoke, windmill sails).
  enum class Part { Still, Moving };
  /// The distant layer, moved `shift` world units; `seconds` turn windmills and lift smoke.
  void DrawFar(float shift, double seconds, Part part);
  /// The near layer, moved `shift` world units.
  void DrawNear(float shift);

 private:
  using Height = float (*)(float x);
  // A ridge of the layer from the horizon up to height(x), in that colour.
  void Ridge(float shift, Height height, const engine::Color& color);
  void Features(float shift, float spacing, std::uint32_t salt, void (SkylinePainter::*feature)(float, float));
  [[nodiscard]] engine::Vector2 At(float x, float y) const { return camera_.ToPixel(engine::Vector2{x, y}); }

  // Distant features, each at layer x with a noise value in [0, 1).
  void Volcano(float x, float n);
  void Pyramid(float x, float n);
  void Tower(float x, float n);
  void Windmill(float x, float n);
  void Building(float x, float n);
  // Near features.
  void Fern(float x, float n);
  void Cypress(float x, float n);
  void Pine(float x, float n);
  void FencePost(float x, float n);
  void Pylon(float x, float n);

  Painter& painter_;
  const AgeLook& look_;
  const Camera& camera_;
  float left_, right_;  // the world x range on show
  float seconds_ = 0;
  Part part_ = Part::Still;
};

}  // namespace render::art
