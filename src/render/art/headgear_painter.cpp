/*
 * Draws a unit's headgear from a few simple shapes placed around the head's centre, in multiples
 * of its radius. Points go through the frame's P and lengths through L, so the hat follows the
 * figure's facing, tilt and scale, while ink_ gives each colour its flash and fade. Most styles
 * lay down a dome with Cap and then paint brims, plumes or visors over it. The frame is held by
 * reference, so it must outlive the painter.
 */
#include "render/art/headgear_painter.h"

#include <cmath>
#include <vector>

#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kHair{0.3f, 0.2f, 0.12f, 1};
constexpr engine::Color kFelt{0.15f, 0.13f, 0.12f, 1};
constexpr engine::Color kVisor{0.55f, 0.75f, 0.9f, 0.7f};
constexpr engine::Color kGold{0.85f, 0.7f, 0.3f, 1};

}  // namespace

// A negative `drop` puts the rim above the head's centre: Hair passes -0.1r, so its rim is at
// +0.1r, while Crest's 0.7r brings it well below.
void HeadgearPainter::Cap(engine::Vector2 head, float r, float drop, const engine::Color& c) {
  // The top of the head down to `drop` below its centre (a dome), as one polygon.
  std::vector<engine::Vector2> points;
  for (int i = 0; i <= 8; ++i) {
    // Nine points run from 0.35 radians below the horizontal in front, over the top, to the same
    // depth behind. The factor 1.08 makes the cap overhang the head slightly.
    const float a = -0.35f + static_cast<float>(i) * (3.14159f + 0.7f) / 8;
    points.push_back(f_.P(head + engine::Vector2{std::cos(a) * r * 1.08f, std::sin(a) * r * 1.08f}));
  }
  // These two points close the outline with a flat rim, back corner first to carry on from where
  // the arc ends.
  points.push_back(f_.P(head + engine::Vector2{-r * 1.08f, -drop}));
  points.push_back(f_.P(head + engine::Vector2{r * 1.08f, -drop}));
  painter_.FillPolygon(points, ink_(c));
}

void HeadgearPainter::Draw(Headgear headgear, engine::Vector2 head, float r, const engine::Color& metal,
                           const engine::Color& side) {
  // The base stroke is at least one output pixel, so it doesn't vanish on small figures. The
  // styles scale it afterwards, so a finer line such as the tricorn's 0.4w can still be thinner
  // than a pixel.
  const float w = std::max(1.0f, f_.L(r * 0.35f));
  switch (headgear) {
    case Headgear::None: break;
    case Headgear::Hair:
      Cap(head, r, -r * 0.1f, kHair);
      // Negative x is behind the head, so this tuft hangs at the nape.
      painter_.FillCircle(f_.P(head + engine::Vector2{-r * 0.8f, -r * 0.3f}), f_.L(r * 0.5f), ink_(kHair));
      break;
    case Headgear::Band:
      Cap(head, r, -r * 0.3f, kHair);
      painter_.ThickLine(f_.P(head + engine::Vector2{-r, r * 0.25f}), f_.P(head + engine::Vector2{r, r * 0.25f}), w,
                         ink_(side));
      // The band's loose end starts at its back end and falls behind the head.
      painter_.ThickLine(f_.P(head + engine::Vector2{-r, r * 0.25f}),
                         f_.P(head + engine::Vector2{-r * 1.6f, -r * 0.1f}), w * 0.7f, ink_(side));
      break;
    case Headgear::Helmet:
      Cap(head, r, -r * 0.05f, metal);
      painter_.ThickLine(f_.P(head + engine::Vector2{r * 0.55f, r * 0.2f}),
                         f_.P(head + engine::Vector2{r * 0.6f, -r * 0.5f}), w * 0.6f, ink_(Shade(metal, 0.8f)));
      break;
    case Headgear::Crest:
      Cap(head, r * 1.05f, r * 0.7f, metal);
      // The dark slit runs forward to 1.1r, just inside the helm's front at 1.05 * 1.08 = 1.13r.
      painter_.ThickLine(f_.P(head + engine::Vector2{r * 0.1f, r * 0.1f}),
                         f_.P(head + engine::Vector2{r * 1.1f, r * 0.1f}), w * 0.5f, ink_(kFelt));
      // The radii are plain lengths, so a tipping figure carries the ellipse's centre along but
      // doesn't rotate its axes.
      painter_.FillEllipse(f_.P(head + engine::Vector2{-r * 0.2f, r * 1.35f}), f_.L(r * 0.7f), f_.L(r * 0.35f),
                           ink_(side));
      break;
    case Headgear::Kettle:
      Cap(head, r, -r * 0.1f, metal);
      painter_.ThickLine(f_.P(head + engine::Vector2{-r * 1.5f, r * 0.1f}),
                         f_.P(head + engine::Vector2{r * 1.5f, r * 0.1f}), w * 0.7f, ink_(metal));
      break;
    case Headgear::Morion:
      Cap(head, r, -r * 0.1f, metal);
      // The brim's tips are at 0.3r and its underside at 0.1r, which turns it up at front and
      // back.
      painter_.FillPolygon(
          {f_.P(head + engine::Vector2{-r * 1.5f, r * 0.3f}), f_.P(head + engine::Vector2{-r * 0.6f, r * 0.1f}),
           f_.P(head + engine::Vector2{r * 0.6f, r * 0.1f}), f_.P(head + engine::Vector2{r * 1.5f, r * 0.3f}),
           f_.P(head + engine::Vector2{0, r * 0.2f})},
          ink_(metal));
      painter_.FillPolygon(
          {f_.P(head + engine::Vector2{-r * 0.5f, r * 1.0f}), f_.P(head + engine::Vector2{0, r * 1.5f}),
           f_.P(head + engine::Vector2{r * 0.5f, r * 1.0f})},
          ink_(metal));
      break;
    case Headgear::Tricorn:
      // This hat has no dome: a single shape, 3r wide at the brim and 1.4r at the top, stands in
      // for it.
      painter_.FillPolygon(
          {f_.P(head + engine::Vector2{-r * 1.5f, r * 0.45f}), f_.P(head + engine::Vector2{r * 1.5f, r * 0.45f}),
           f_.P(head + engine::Vector2{r * 0.7f, r * 1.3f}), f_.P(head + engine::Vector2{-r * 0.7f, r * 1.3f})},
          ink_(kFelt));
      painter_.ThickLine(f_.P(head + engine::Vector2{-r * 1.5f, r * 0.45f}),
                         f_.P(head + engine::Vector2{r * 1.5f, r * 0.45f}), w * 0.4f, ink_(kGold));
      break;
    case Headgear::Plume:
      Cap(head, r, -r * 0.05f, metal);
      painter_.FillEllipse(f_.P(head + engine::Vector2{-r * 0.5f, r * 1.2f}), f_.L(r * 0.9f), f_.L(r * 0.3f),
                           ink_(side));
      painter_.ThickLine(f_.P(head + engine::Vector2{r * 0.2f, r * 0.1f}),
                         f_.P(head + engine::Vector2{r * 1.2f, r * 0.05f}), w * 0.6f, ink_(kFelt));
      break;
    case Headgear::Riot:
      Cap(head, r * 1.12f, r * 0.2f, Shade(side, 0.5f));
      // The visor is translucent, so it goes on after the shell to let what is beneath show
      // through.
      painter_.FillPolygon(
          {f_.P(head + engine::Vector2{r * 0.2f, r * 0.7f}), f_.P(head + engine::Vector2{r * 1.2f, r * 0.5f}),
           f_.P(head + engine::Vector2{r * 1.1f, -r * 0.6f}), f_.P(head + engine::Vector2{r * 0.2f, -r * 0.5f})},
          ink_(kVisor));
      break;
    case Headgear::Combat:
      // A quarter of the side's colour is mixed into the drab green, enough to tell the sides
      // apart.
      Cap(head, r * 1.1f, -r * 0.15f, Blend(engine::Color{0.35f, 0.4f, 0.28f, 1}, side, 0.25f));
      painter_.ThickLine(f_.P(head + engine::Vector2{-r * 1.2f, r * 0.05f}),
                         f_.P(head + engine::Vector2{r * 1.2f, r * 0.05f}), w * 0.5f,
                         ink_(engine::Color{0.25f, 0.28f, 0.2f, 1}));
      break;
  }
}

}  // namespace render::art
