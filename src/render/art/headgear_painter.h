#pragma once
// What the unit kinds wear on their heads: shaggy hair, a headband, helmets of bronze and steel,
// a crested great helm, a kettle hat, a morion, a tricorn, a plumed cavalry helmet, a riot
// helmet with its visor, a combat helmet.
#include "engine/ui/color.h"
#include "render/art/figure_frame.h"
#include "render/art/unit_look.h"
#include "render/painter.h"

namespace render::art {

class HeadgearPainter {
 public:
  HeadgearPainter(Painter& painter, const FigureFrame& frame, bool flat, float alpha)
      : painter_(painter), f_(frame), ink_{flat, alpha} {}

  /// Draws the headgear on a head of radius `r` at `head` (figure space); `metal` for helmets,
  /// `side` for plumes, bands and painted helmets.
  void Draw(Headgear headgear, engine::Vector2 head, float r, const engine::Color& metal, const engine::Color& side);

 private:
  void Cap(engine::Vector2 head, float r, float drop, const engine::Color& c);

  Painter& painter_;
  const FigureFrame& f_;
  Ink ink_;  // the colour of each part, flash and fade applied
};

}  // namespace render::art
