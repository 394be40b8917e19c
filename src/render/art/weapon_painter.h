#pragma once
// The weapons of the unit kinds, drawn at the hand that holds them and pointing along the arm:
// clubs, slings, spears, bows, swords, crossbows, lances, halberds, muskets, batons, rifles;
// a muzzle flash or a bowstring's release when the blow lands. Shields on the back arm.
#include "engine/ui/color.h"
#include "render/art/figure_frame.h"
#include "render/art/unit_look.h"
#include "render/painter.h"

namespace render::art {

class WeaponPainter {
 public:
  WeaponPainter(Painter& painter, const FigureFrame& frame, bool flat, float alpha)
      : painter_(painter), f_(frame), ink_{flat, alpha} {}

  /// The weapon in the hand, pointing at `angle` (radians from straight down); `firing` shows
  /// the shot leaving it.
  void Draw(Weapon weapon, engine::Vector2 hand, float angle, bool firing, const engine::Color& metal);
  /// The shield held at the hand.
  void DrawShield(Shield shield, engine::Vector2 hand, const engine::Color& face, const engine::Color& rim);

 private:
  void Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& c);
  // A pointed tip from `base` along `dir`, `length` long and twice `halfWidth` wide at its base.
  void Point(engine::Vector2 base, engine::Vector2 dir, float length, float halfWidth, const engine::Color& c);
  void Flash(engine::Vector2 at, engine::Vector2 dir, float size);

  Painter& painter_;
  const FigureFrame& f_;
  Ink ink_;  // the colour of each part, flash and fade applied
};

}  // namespace render::art
