/*
 * Draws weapons and shields from lines, polygons and circles placed relative to the hand. Draw
 * turns the arm's angle into a direction and its perpendicular and gives each part as offsets
 * along those two, while DrawShield uses fixed axes and does not turn with the arm. Points pass
 * through f_.P, lengths through f_.L and colours through ink_ before they reach the painter. Parts
 * are painted in call order, so a later one covers an earlier one.
 */
#include "render/art/weapon_painter.h"

#include <vector>

#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kWood{0.5f, 0.33f, 0.17f, 1};
constexpr engine::Color kDarkWood{0.36f, 0.22f, 0.1f, 1};
constexpr engine::Color kString{0.92f, 0.9f, 0.8f, 1};
constexpr engine::Color kGun{0.22f, 0.22f, 0.25f, 1};
constexpr engine::Color kFire{1.0f, 0.8f, 0.3f, 1};
constexpr engine::Color kLeather{0.4f, 0.26f, 0.14f, 1};

}  // namespace

void WeaponPainter::Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& c) {
  // The floor of 1 keeps thin strokes visible: if the bowstring's 0.012 came out of f_.L as 0.6,
  // it would still be drawn 1 wide.
  painter_.ThickLine(f_.P(a), f_.P(b), std::max(1.0f, f_.L(width)), ink_(c));
}

void WeaponPainter::Point(engine::Vector2 base, engine::Vector2 dir, float length, float halfWidth,
                          const engine::Color& c) {
  // This is dir turned a quarter turn and scaled: dir (0, -1) with halfWidth 0.04 gives (0.04, 0),
  // so the base is 0.08 wide. The length and width hold only for a dir of length 1.
  const engine::Vector2 side{-dir.y * halfWidth, dir.x * halfWidth};
  painter_.FillPolygon({f_.P(base + side), f_.P(base + dir * length), f_.P(base - side)}, ink_(c));
}

void WeaponPainter::Flash(engine::Vector2 at, engine::Vector2 dir, float size) {
  const engine::Vector2 side{-dir.y, dir.x};
  // The burst is a triangle 0.8 of size wide and one size long, with a paler circle painted over
  // its root. For size 0.14 that is 0.112 by 0.14, and a circle of radius 0.042 set 0.028 ahead.
  painter_.FillPolygon({f_.P(at + side * (size * 0.4f)), f_.P(at + dir * size), f_.P(at - side * (size * 0.4f))},
                       ink_(kFire));
  painter_.FillCircle(f_.P(at + dir * (size * 0.2f)), f_.L(size * 0.3f), ink_(engine::Color{1, 1, 0.8f, 1}));
}

void WeaponPainter::Draw(Weapon weapon, engine::Vector2 hand, float angle, bool firing, const engine::Color& metal) {
  const engine::Vector2 d = Along(angle);
  // For d = (0, -1) this is (1, 0); swapping its sign would move the one-sided parts, such as the
  // halberd's blade, to the other edge.
  const engine::Vector2 side{-d.y, d.x};
  switch (weapon) {
    case Weapon::Stick: Line(hand, hand + d * 0.32f, 0.05f, metal); break;
    case Weapon::Club:
      Line(hand - d * 0.04f, hand + d * 0.18f, 0.06f, kWood);
      // The head starts at 0.14, inside the handle's end at 0.18, so no gap shows between them;
      // the circle then rounds off the far end.
      Line(hand + d * 0.14f, hand + d * 0.34f, 0.12f, kDarkWood);
      painter_.FillCircle(f_.P(hand + d * 0.34f), f_.L(0.07f), ink_(kDarkWood));
      break;
    case Weapon::Sling: {
      // The strap hangs from the hand with a stone in its pouch, until it lets go.
      const engine::Vector2 pouch = hand + d * 0.22f + side * 0.05f;
      Line(hand, pouch, 0.02f, kLeather);
      if (!firing) painter_.FillCircle(f_.P(pouch), f_.L(0.04f), ink_(engine::Color{0.5f, 0.48f, 0.45f, 1}));
      break;
    }
    case Weapon::Spear:
      Line(hand - d * 0.3f, hand + d * 0.42f, 0.035f, kWood);
      // The tip starts where the shaft ends, so both use 0.42 and have to change together; the
      // point reaches 0.58.
      Point(hand + d * 0.42f, d, 0.16f, 0.04f, metal);
      break;
    case Weapon::Bow: {
      // The stave bends round the hand, its string pulled back until the arrow leaves.
      const engine::Vector2 top = hand + side * 0.24f - d * 0.06f, bottom = hand - side * 0.24f - d * 0.06f;
      const engine::Vector2 grip = hand + d * 0.04f;
      Line(top, grip, 0.03f, kWood);
      Line(grip, bottom, 0.03f, kWood);
      // The stave's ends lie 0.06 behind the hand. A released nock sits on the line between them,
      // so the string is straight; a drawn one at 0.2 bends it back by 0.14.
      const engine::Vector2 nock = firing ? hand - d * 0.06f : hand - d * 0.2f;
      Line(top, nock, 0.012f, kString);
      Line(nock, bottom, 0.012f, kString);
      if (!firing) Line(nock, hand + d * 0.12f, 0.018f, kDarkWood);
      break;
    }
    case Weapon::Sword:
      Line(hand - d * 0.05f, hand + d * 0.04f, 0.05f, kLeather);
      Line(hand + d * 0.04f - side * 0.07f, hand + d * 0.04f + side * 0.07f, 0.035f,
           engine::Color{0.8f, 0.65f, 0.25f, 1});
      Line(hand + d * 0.04f, hand + d * 0.36f, 0.045f, metal);
      // Half of the blade's 0.045 is about 0.022, so the tip carries on the blade's edges without
      // a step.
      Point(hand + d * 0.36f, d, 0.06f, 0.022f, metal);
      break;
    case Weapon::Crossbow:
      Line(hand - d * 0.12f, hand + d * 0.2f, 0.05f, kWood);
      Line(hand + d * 0.18f + side * 0.16f, hand + d * 0.18f - side * 0.16f, 0.03f, metal);
      // The bolt lies on the stock until the shot; a small flash then takes its place.
      if (!firing) Line(hand + d * 0.02f, hand + d * 0.26f, 0.015f, kDarkWood);
      else Flash(hand + d * 0.22f, d, 0.06f);
      break;
    case Weapon::Lance:
      Line(hand - d * 0.25f, hand + d * 0.75f, 0.04f, engine::Color{0.85f, 0.85f, 0.8f, 1});
      Point(hand + d * 0.05f, d, 0.15f, 0.07f, metal);  // the vamplate
      break;
    case Weapon::Halberd:
      Line(hand - d * 0.35f, hand + d * 0.5f, 0.035f, kWood);
      // The blade stands on the +side edge only, from 0.36 to 0.48 along the shaft, and flares out
      // to 0.15 at its far corner.
      painter_.FillPolygon({f_.P(hand + d * 0.36f), f_.P(hand + d * 0.36f + side * 0.13f),
                            f_.P(hand + d * 0.5f + side * 0.15f), f_.P(hand + d * 0.48f)},
                           ink_(metal));
      Point(hand + d * 0.5f, d, 0.16f, 0.03f, metal);
      break;
    case Weapon::Musket:
      Line(hand - d * 0.16f, hand + d * 0.04f, 0.06f, kWood);
      Line(hand, hand + d * 0.46f, 0.03f, kGun);
      // The flash starts at the barrel's end, so this 0.46 has to follow the barrel's length
      // above.
      if (firing) Flash(hand + d * 0.46f, d, 0.14f);
      break;
    case Weapon::Baton: Line(hand - d * 0.03f, hand + d * 0.28f, 0.04f, kGun); break;
    case Weapon::Rifle:
      Line(hand - d * 0.18f, hand + d * 0.02f, 0.07f, kGun);
      Line(hand + d * 0.02f, hand + d * 0.34f, 0.035f, kGun);
      Line(hand + d * 0.06f, hand + d * 0.1f - side * 0.08f, 0.04f, kGun);
      if (firing) Flash(hand + d * 0.34f, d, 0.12f);
      break;
    case Weapon::Cannon: break;  // the tank's gun is part of its hull
  }
}

void WeaponPainter::DrawShield(Shield shield, engine::Vector2 hand, const engine::Color& face,
                               const engine::Color& rim) {
  switch (shield) {
    case Shield::None: break;
    case Shield::Round:
      // Painted from the largest circle to the smallest: the face covers all but a rim 0.03 wide,
      // and the boss goes on last.
      painter_.FillCircle(f_.P(hand), f_.L(0.17f), ink_(rim));
      painter_.FillCircle(f_.P(hand), f_.L(0.14f), ink_(face));
      painter_.FillCircle(f_.P(hand), f_.L(0.04f), ink_(rim));
      break;
    case Shield::Kite:
      painter_.FillPolygon({f_.P(hand + engine::Vector2{-0.1f, 0.14f}), f_.P(hand + engine::Vector2{0.1f, 0.14f}),
                            f_.P(hand + engine::Vector2{0.08f, -0.06f}), f_.P(hand + engine::Vector2{0, -0.2f}),
                            f_.P(hand + engine::Vector2{-0.08f, -0.06f})},
                           ink_(face));
      // The cross is kept just inside the outline: at height 0.06 the edge is about 0.092 out and
      // the bar ends at 0.09.
      Line(hand + engine::Vector2{0, 0.13f}, hand + engine::Vector2{0, -0.17f}, 0.03f, rim);
      Line(hand + engine::Vector2{-0.09f, 0.06f}, hand + engine::Vector2{0.09f, 0.06f}, 0.03f, rim);
      break;
    case Shield::Riot: {
      const engine::Vector2 a = f_.P(hand + engine::Vector2{0.04f, 0.3f}),
                            b = f_.P(hand + engine::Vector2{0.1f, -0.3f});
      // The corners are sorted because the width would be negative if f_.P put b to the left of a.
      // The y values are not sorted: a is taken as the top, so f_.P has to map a larger y to a
      // smaller one.
      const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
      // The pane has its own pale colour with alpha 0.55 and ignores `face`; only the rim colour
      // comes from the caller.
      painter_.FillRect({x0, a.y, x1 - x0, b.y - a.y}, ink_(engine::Color{0.75f, 0.85f, 0.95f, 0.55f}));
      painter_.OutlineRect({x0, a.y, x1 - x0, b.y - a.y}, std::max(1.0f, f_.L(0.015f)), ink_(rim));
      break;
    }
  }
}

}  // namespace render::art
