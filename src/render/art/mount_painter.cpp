/*
 * Draws a riding animal or vehicle from the side with flat shapes, laid out in figure units with
 * the ground at y = 0 and the front towards +x. Draw picks the routine for the mount, then the
 * shapes share one path: the frame turns points and lengths into output ones, and the ink turns
 * the part's colour into the one painted. No pose is kept between calls; it comes from stride and
 * recoil alone. Later shapes cover earlier ones, so the order of the calls is the depth order.
 */
#include "render/art/mount_painter.h"

#include <cmath>

#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kFur{0.42f, 0.28f, 0.18f, 1};
constexpr engine::Color kTusk{0.95f, 0.92f, 0.82f, 1};
constexpr engine::Color kBay{0.5f, 0.32f, 0.18f, 1};
constexpr engine::Color kWood{0.55f, 0.38f, 0.2f, 1};
constexpr engine::Color kIron{0.25f, 0.25f, 0.28f, 1};
constexpr engine::Color kTread{0.18f, 0.18f, 0.2f, 1};
constexpr engine::Color kHull{0.4f, 0.45f, 0.3f, 1};

}  // namespace

// These heights are tied by hand to the shapes below, in the same units. The horse's body, for
// example, is centred at 0.55 with a half height of 0.16, so its back is at 0.71 and the rider
// sits at 0.72. Reshaping a body means adjusting its height here too.
float MountPainter::SaddleHeight(Mount mount) {
  switch (mount) {
    case Mount::Mammoth: return 0.95f;
    case Mount::Horse: return 0.72f;
    case Mount::Chariot: return 0.62f;
    case Mount::Tank: return 0.55f;
    case Mount::None: break;
  }
  return 0;
}

// The swing is an angle about the hip, so the foot moves on an arc while the leg keeps its length.
// Callers pass a length equal to the hip's height above the ground, which lets a leg hanging
// straight just reach it.
void MountPainter::Leg(engine::Vector2 hip, float swing, float length, float width, const engine::Color& c) {
  painter_.ThickLine(f_.P(hip), f_.P(hip + Along(swing) * length), f_.L(width), ink_(c));
}

void MountPainter::Draw(Mount mount, float stride, float recoil, const engine::Color& side) {
  switch (mount) {
    case Mount::None: break;
    case Mount::Mammoth: Mammoth(stride); break;
    case Mount::Horse: Horse({0, 0}, 1, stride, kBay); break;
    case Mount::Chariot: Chariot(stride, side); break;
    case Mount::Tank: Tank(stride, recoil, side); break;
  }
}

void MountPainter::Mammoth(float stride) {
  // The far pair is darker and drawn before the body, which hides the tops of the legs; the near
  // pair comes last, over the body.
  const engine::Color far = Shade(kFur, 0.75f);
  Leg({-0.3f, 0.5f}, -0.3f * stride, 0.5f, 0.17f, far);
  Leg({0.25f, 0.5f}, 0.3f * stride, 0.5f, 0.17f, far);
  // The shaggy body, a domed head, the trunk curling down and the tusks sweeping up.
  painter_.FillEllipse(f_.P({0, 0.68f}), f_.L(0.5f), f_.L(0.34f), ink_(kFur));
  painter_.FillEllipse(f_.P({-0.1f, 0.82f}), f_.L(0.34f), f_.L(0.22f), ink_(Shade(kFur, 1.15f)));
  painter_.FillCircle(f_.P({0.45f, 0.78f}), f_.L(0.22f), ink_(kFur));
  painter_.ThickLine(f_.P({0.6f, 0.7f}), f_.P({0.68f, 0.4f}), f_.L(0.1f), ink_(kFur));
  painter_.ThickLine(f_.P({0.68f, 0.42f}), f_.P({0.62f, 0.2f}), f_.L(0.07f), ink_(kFur));
  painter_.ThickLine(f_.P({0.55f, 0.62f}), f_.P({0.75f, 0.55f}), f_.L(0.04f), ink_(kTusk));
  painter_.ThickLine(f_.P({0.75f, 0.55f}), f_.P({0.82f, 0.68f}), f_.L(0.035f), ink_(kTusk));
  painter_.FillCircle(f_.P({0.5f, 0.86f}), f_.L(0.03f), ink_(engine::Color{0.1f, 0.08f, 0.06f, 1}));
  painter_.ThickLine(f_.P({-0.5f, 0.7f}), f_.P({-0.6f, 0.45f}), f_.L(0.04f), ink_(kFur));
  // The signs pair the legs diagonally: this near hind leg swings with the far front one, and the
  // near front leg with the far hind one. Flipping a single sign breaks the gait.
  Leg({-0.25f, 0.5f}, 0.3f * stride, 0.5f, 0.18f, kFur);
  Leg({0.3f, 0.5f}, -0.3f * stride, 0.5f, 0.18f, kFur);
}

// Serves both the ridden horse (origin, scale 1) and the smaller one that pulls the chariot, so
// positions go through p and lengths are multiplied by s. Swing angles are left unscaled, as an
// angle does not depend on size.
void MountPainter::Horse(engine::Vector2 at, float scale, float stride, const engine::Color& coat) {
  // With the chariot's offset {0.55, 0.05} and scale 0.8, the hip at (-0.25, 0.42) lands at (0.35,
  // 0.386).
  auto p = [&](float x, float y) { return at + engine::Vector2{x, y} * scale; };
  const float s = scale;
  const engine::Color far = Shade(coat, 0.75f);
  Leg(p(-0.25f, 0.42f), -0.4f * stride, 0.42f * s, 0.06f * s, far);
  Leg(p(0.22f, 0.42f), 0.4f * stride, 0.42f * s, 0.06f * s, far);
  painter_.FillEllipse(f_.P(p(0, 0.55f)), f_.L(0.36f * s), f_.L(0.16f * s), ink_(coat));
  painter_.ThickLine(f_.P(p(0.25f, 0.58f)), f_.P(p(0.4f, 0.85f)), f_.L(0.13f * s), ink_(coat));
  painter_.FillPolygon({f_.P(p(0.34f, 0.92f)), f_.P(p(0.58f, 0.78f)), f_.P(p(0.55f, 0.72f)), f_.P(p(0.36f, 0.78f))},
                       ink_(coat));
  painter_.ThickLine(f_.P(p(0.24f, 0.68f)), f_.P(p(0.36f, 0.92f)), f_.L(0.05f * s), ink_(Shade(coat, 0.5f)));
  painter_.ThickLine(f_.P(p(-0.34f, 0.6f)), f_.P(p(-0.46f, 0.36f)), f_.L(0.06f * s), ink_(Shade(coat, 0.5f)));
  Leg(p(-0.22f, 0.42f), 0.4f * stride, 0.42f * s, 0.065f * s, coat);
  Leg(p(0.25f, 0.42f), -0.4f * stride, 0.42f * s, 0.065f * s, coat);
}

void MountPainter::Chariot(float stride, const engine::Color& side) {
  // The horse goes first so that the pole lies over its flank and the car then covers the pole's
  // rear end.
  Horse({0.55f, 0.05f}, 0.8f, stride, engine::Color{0.85f, 0.82f, 0.76f, 1});
  painter_.ThickLine(f_.P({0.15f, 0.45f}), f_.P({0.72f, 0.5f}), f_.L(0.04f), ink_(kWood));
  // The car and its spoked wheel, turning as it rolls.
  painter_.FillPolygon({f_.P({-0.3f, 0.35f}), f_.P({0.2f, 0.35f}), f_.P({0.2f, 0.72f}), f_.P({-0.2f, 0.6f})},
                       ink_(kWood));
  painter_.FillPolygon({f_.P({-0.28f, 0.5f}), f_.P({0.2f, 0.5f}), f_.P({0.2f, 0.58f}), f_.P({-0.25f, 0.55f})},
                       ink_(side));
  // The hub's height equals the outer radius, 0.27, so the rim touches the ground. Change both
  // together.
  const engine::Vector2 hub{-0.05f, 0.27f};
  painter_.FillCircle(f_.P(hub), f_.L(0.27f), ink_(kIron));
  painter_.FillCircle(f_.P(hub), f_.L(0.22f), ink_(Shade(kWood, 0.7f)));
  // Each pass draws a whole diameter, so three strokes about 60 degrees (1.047 radians) apart give
  // six spokes.
  for (int k = 0; k < 3; ++k) {
    const float a = stride * 1.2f + static_cast<float>(k) * 1.047f;
    const engine::Vector2 spoke{std::cos(a) * 0.22f, std::sin(a) * 0.22f};
    painter_.ThickLine(f_.P(hub - spoke), f_.P(hub + spoke), f_.L(0.03f), ink_(kWood));
  }
}

// The track and the stripe are rectangles, which need a left edge and a positive width. A frame
// that mirrors the figure swaps which end is on the left, so both ends are converted and the
// smaller x is taken. Polygons and lines need no such care.
void MountPainter::Tank(float stride, float recoil, const engine::Color& side) {
  const engine::Color hull = Blend(kHull, side, 0.35f);
  // Tracks over road wheels, the hull, the turret and its gun kicking back when it fires.
  painter_.FillRoundedRect(
      {f_.P({-0.62f, 0.3f}).x < f_.P({0.62f, 0.3f}).x ? f_.P({-0.62f, 0.3f}).x : f_.P({0.62f, 0.3f}).x,
       f_.P({0, 0.3f}).y, f_.L(1.24f), f_.L(0.3f)},
      f_.L(0.14f), ink_(kTread));
  // Five wheels run from x = -0.46 to 0.46. The small dot set off-centre makes the turning visible
  // on a plain disc, and adding k gives each wheel a different phase.
  for (int k = 0; k < 5; ++k) {
    const engine::Vector2 c{-0.46f + static_cast<float>(k) * 0.23f, 0.15f};
    painter_.FillCircle(f_.P(c), f_.L(0.1f), ink_(Shade(kHull, 0.6f)));
    const float a = stride * 2 + static_cast<float>(k);
    painter_.FillCircle(f_.P(c + engine::Vector2{std::cos(a), std::sin(a)} * 0.05f), f_.L(0.025f), ink_(kTread));
  }
  painter_.FillPolygon({f_.P({-0.6f, 0.3f}), f_.P({0.68f, 0.3f}), f_.P({0.55f, 0.5f}), f_.P({-0.58f, 0.5f})},
                       ink_(hull));
  painter_.FillPolygon({f_.P({-0.3f, 0.5f}), f_.P({0.25f, 0.5f}), f_.P({0.18f, 0.72f}), f_.P({-0.25f, 0.72f})},
                       ink_(Shade(hull, 1.12f)));
  // The barrel, its thicker tip and the muzzle flash all subtract this, so they slide back as one
  // piece. At full recoil the tip's end moves from 0.88 to 0.76, while the turret stays put.
  const float back = 0.12f * recoil;
  painter_.ThickLine(f_.P({0.2f - back, 0.62f}), f_.P({0.85f - back, 0.64f}), f_.L(0.07f), ink_(Shade(hull, 0.8f)));
  painter_.ThickLine(f_.P({0.78f - back, 0.64f}), f_.P({0.88f - back, 0.645f}), f_.L(0.1f), ink_(Shade(hull, 0.6f)));
  painter_.FillRect(
      {f_.P({-0.58f, 0.44f}).x < f_.P({0.55f, 0.44f}).x ? f_.P({-0.58f, 0.44f}).x : f_.P({0.55f, 0.44f}).x,
       f_.P({0, 0.44f}).y, f_.L(1.13f), f_.L(0.04f)},
      ink_(side));
  // The flash shows only in the first, strongest part of the kick, if recoil fades from 1. It is
  // drawn last, with the pale core over the orange glow.
  if (recoil > 0.6f) {
    const engine::Vector2 muzzle{0.92f - back, 0.645f};
    painter_.FillCircle(f_.P(muzzle + engine::Vector2{0.08f, 0}), f_.L(0.12f), ink_(engine::Color{1, 0.75f, 0.25f, 1}));
    painter_.FillCircle(f_.P(muzzle + engine::Vector2{0.06f, 0}), f_.L(0.06f), ink_(engine::Color{1, 1, 0.8f, 1}));
  }
}

}  // namespace render::art
