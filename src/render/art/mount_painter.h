#pragma once
// What the mounted kinds ride, under their rider: a woolly mammoth, a horse-drawn chariot, a
// horse, a tank (whose gun is its weapon). Legs and wheels move with the stride.
#include "engine/ui/color.h"
#include "render/art/figure_frame.h"
#include "render/art/unit_look.h"
#include "render/painter.h"

namespace render::art {

class MountPainter {
 public:
  MountPainter(Painter& painter, const FigureFrame& frame, bool flat, float alpha)
      : painter_(painter), f_(frame), ink_{flat, alpha} {}

  /// Height of the rider's hips above the feet (0 on foot).
  [[nodiscard]] static float SaddleHeight(Mount mount);

  /// Draws the mount; `stride` is the walk's swing (-1..1), `recoil` (0..1) the gun's kick, and
  /// `side` the colour of the rider's side (the tank's paint, the chariot's trim).
  void Draw(Mount mount, float stride, float recoil, const engine::Color& side);

 private:
  void Leg(engine::Vector2 hip, float swing, float length, float width, const engine::Color& c);
  void Mammoth(float stride);
  void Horse(engine::Vector2 at, float scale, float stride, const engine::Color& coat);
  void Chariot(float stride, const engine::Color& side);
  void Tank(float stride, float recoil, const engine::Color& side);

  Painter& painter_;
  const FigureFrame& f_;
  Ink ink_;  // the colour of each part, flash and fade applied
};

}  // namespace render::art
