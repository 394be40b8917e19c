/*
 * Builds each age's base out of flat shapes placed in a unit square, and draws the side's pennant
 * separately. Draw stores the rectangle, look and palette in members and then picks one building;
 * the building methods and their helpers read those members, so they are valid only once Draw has
 * set them. Coordinates run from 0 to 1 with u toward the side the base faces and v upward, and
 * one mapping turns them into pixels, which lets a single description serve both sides. Later
 * shapes cover earlier ones, so the order of calls inside a building is its depth order.
 */
#include "render/art/base_painter.h"

#include <cmath>
#include <vector>

#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kDoor{0.12f, 0.09f, 0.07f, 1};
constexpr engine::Color kThatch{0.78f, 0.62f, 0.3f, 1};
constexpr engine::Color kWood{0.45f, 0.3f, 0.16f, 1};
constexpr engine::Color kIron{0.2f, 0.2f, 0.22f, 1};
constexpr engine::Color kSand{0.74f, 0.66f, 0.46f, 1};
constexpr engine::Color kGlass{0.55f, 0.8f, 0.95f, 1};

}  // namespace

// Mirrors u for a base that does not face right, and flips v because pixel rows grow downward. In
// a rectangle at x = 100 that is 200 wide, u = 0.7 lands on 240 facing right and on 160 facing
// left.
engine::Vector2 BasePainter::At(float u, float v) const {
  const float x = look_.facing > 0 ? u : 1 - u;
  return {rect_.x + x * rect_.width, rect_.y + (1 - v) * rect_.height};
}

// A flash replaces every colour by white but keeps the look's alpha, so a fading building still
// fades. Shapes sent straight to the painter must pass their colour through here themselves, or
// they miss both effects; Box and Poly do it for their callers.
engine::Color BasePainter::C(const engine::Color& c) const {
  return look_.flash ? engine::Color{1, 1, 1, look_.alpha} : c.WithAlpha(c.a * look_.alpha);
}

void BasePainter::Box(float u0, float v0, float u1, float v1, const engine::Color& c) {
  Poly({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, c);
}

void BasePainter::Poly(std::initializer_list<engine::Vector2> uv, const engine::Color& c) {
  std::vector<engine::Vector2> points;
  points.reserve(uv.size());
  for (const engine::Vector2 p : uv) points.push_back(At(p.x, p.y));
  painter_.FillPolygon(points, C(c));
}

// Lays out teeth and gaps of equal width with a tooth at both ends, which makes 2n - 1 slots for n
// teeth. A span of 0.4 with a tooth of 0.05 gives 4 teeth, each 0.4 / 7 wide, so the real width
// only approximates the one asked for. At least two teeth are drawn, however short the wall.
void BasePainter::Battlements(float u0, float u1, float v, float tooth, const engine::Color& c) {
  const int teeth = std::max(2, static_cast<int>(std::lround((u1 - u0) / (tooth * 2))));
  const float step = (u1 - u0) / static_cast<float>(teeth * 2 - 1);
  for (int i = 0; i < teeth; ++i) {
    const float a = u0 + static_cast<float>(i * 2) * step;
    // The tooth size is a fraction of the width, so the height is converted to keep its
    // proportions: in a 200 by 100 rectangle 0.05 becomes 0.1 of the height, 10 pixels either way.
    Box(a, v, a + step, v + tooth * rect_.width / rect_.height, c);
  }
}

void BasePainter::Draw(const engine::Rect& rect, const Look& look) {
  // Nothing is drawn for a tiny rectangle or a fully faded look, and the members keep their
  // earlier values.
  if (rect.width < 2 || rect.height < 2 || look.alpha <= 0) return;
  rect_ = rect;
  look_ = look;
  age_ = &AgeLook::For(look.age);
  // A shadow under every building.
  painter_.FillEllipse(At(0.5f, 0.02f), rect.width * 0.55f, rect.height * 0.03f,
                       engine::Color{0, 0, 0, 0.25f * look.alpha});
  // Switches on the age of the palette found, which is already clamped, not on the one asked for:
  // a look with age 9 draws the bunker in its matching colours.
  switch (age_->age) {
    case 1: Hut(); break;
    case 2: Ziggurat(); break;
    case 3: Castle(); break;
    case 4: Bastion(); break;
    default: Bunker(); break;
  }
}

void BasePainter::Hut() {
  const AgeLook& a = *age_;
  // Round hut of daub walls under a tall thatched cone, a hide over the doorway.
  Box(0.12f, 0.0f, 0.88f, 0.42f, a.wall);
  // Lies over the rear of the wall, and changes sides with the facing like everything placed
  // through At.
  Box(0.12f, 0.0f, 0.3f, 0.42f, a.wallShade);
  for (int i = 0; i < 5; ++i) {
    const float v = 0.06f + static_cast<float>(i) * 0.08f;
    painter_.FillEllipse(At(0.2f + static_cast<float>(i % 2) * 0.5f, v), rect_.width * 0.06f, rect_.height * 0.015f,
                         C(Shade(a.wall, 0.85f)));
  }
  Poly({{0.02f, 0.38f}, {0.5f, 0.86f}, {0.98f, 0.38f}}, kThatch);
  Poly({{0.02f, 0.38f}, {0.5f, 0.86f}, {0.3f, 0.38f}}, Shade(kThatch, 0.8f));
  for (int i = 0; i < 6; ++i) {
    const float u = 0.12f + static_cast<float>(i) * 0.15f;
    // The straws fan out from near the peak to u = 0.12 up to 0.87 at the eaves. The width never
    // drops below one pixel, so they survive on a small base.
    painter_.ThickLine(At(0.5f, 0.84f), At(u, 0.4f), std::max(1.0f, rect_.width * 0.012f), C(Shade(kThatch, 0.7f)));
  }
  painter_.ThickLine(At(0.46f, 0.84f), At(0.42f, 0.95f), rect_.width * 0.025f, C(kWood));
  painter_.ThickLine(At(0.54f, 0.84f), At(0.58f, 0.95f), rect_.width * 0.025f, C(kWood));
  Poly({{0.6f, 0.0f}, {0.6f, 0.26f}, {0.68f, 0.3f}, {0.76f, 0.26f}, {0.76f, 0.0f}}, kDoor);
  Poly({{0.68f, 0.3f}, {0.76f, 0.26f}, {0.76f, 0.1f}, {0.72f, 0.16f}}, look_.side);
  // Sharpened stakes of the palisade in front.
  for (int i = 0; i < 9; ++i) {
    const float u = 0.02f + static_cast<float>(i) * 0.11f;
    // Drops the stakes at 0.57, 0.68 and 0.79, which would stand before the doorway at 0.6 to
    // 0.76.
    if (u > 0.55f && u < 0.8f) continue;  // the way in
    // Cycles through 0.2, 0.23 and 0.26, an uneven row that is the same every frame.
    const float h = 0.2f + static_cast<float>((i * 7) % 3) * 0.03f;
    Poly({{u, 0}, {u + 0.07f, 0}, {u + 0.07f, h}, {u + 0.035f, h + 0.05f}, {u, h}}, kWood);
  }
}

void BasePainter::Ziggurat() {
  const AgeLook& a = *age_;
  // Three receding terraces of mud brick, a stair up the front, a shrine on top.
  const float steps[][3] = {{0.0f, 1.0f, 0.22f}, {0.1f, 0.9f, 0.44f}, {0.2f, 0.8f, 0.64f}};
  // Each row of the table holds left, right and top; a terrace starts at the top of the one
  // before, so the rows must go from the ground up.
  float bottom = 0;
  for (const auto& s : steps) {
    Box(s[0], bottom, s[1], s[2], a.wall);
    Box(s[0], bottom, s[0] + 0.08f, s[2], a.wallShade);
    Box(s[0], s[2] - 0.025f, s[1], s[2], a.trim);
    bottom = s[2];
  }
  for (int row = 0; row < 8; ++row) {
    const float v = 0.05f + static_cast<float>(row) * 0.075f;
    // Picks the side inset of the terrace this row of joints starts on, matching the left edges in
    // the table above: 0.275 lies on the second terrace and gives 0.1.
    const float inset = v < 0.22f ? 0 : v < 0.44f ? 0.1f : 0.2f;
    // Odd rows start 0.06 further in, half the 0.12 spacing, which staggers the joints like laid
    // brick.
    for (float u = inset + 0.06f + static_cast<float>(row % 2) * 0.06f; u < 1 - inset - 0.08f; u += 0.12f)
      Box(u, v, u + 0.008f, v + 0.05f, Shade(a.wall, 0.85f));
  }
  Poly({{0.64f, 0}, {0.84f, 0}, {0.74f, 0.64f}, {0.66f, 0.64f}}, Shade(a.wall, 0.8f));
  for (int i = 1; i < 9; ++i) {
    const float v = static_cast<float>(i) * 0.07f;
    Box(0.64f + v * 0.03f, v, 0.84f - v * 0.28f, v + 0.012f, a.wallShade);
  }
  Box(0.34f, 0.64f, 0.66f, 0.84f, a.wall);
  Box(0.44f, 0.64f, 0.56f, 0.77f, kDoor);
  Poly({{0.3f, 0.84f}, {0.7f, 0.84f}, {0.5f, 0.93f}}, a.roof);
  Box(0.34f, 0.82f, 0.66f, 0.845f, look_.side);
}

void BasePainter::Castle() {
  const AgeLook& a = *age_;
  // A curtain wall with a gate between two round-roofed towers, the keep rising behind.
  Box(0.3f, 0.3f, 0.7f, 0.78f, a.wallShade);
  Battlements(0.3f, 0.7f, 0.78f, 0.05f, a.wallShade);
  Box(0.0f, 0.0f, 1.0f, 0.45f, a.wall);
  Battlements(0.0f, 1.0f, 0.45f, 0.05f, a.wall);
  // Both towers are 0.28 wide, so the second ends exactly at 1. Their roofs overhang by 0.03 and
  // therefore reach a little outside the rectangle at either end.
  for (const float u : {0.0f, 0.72f}) {
    Box(u, 0.0f, u + 0.28f, 0.7f, a.wall);
    Box(u, 0.0f, u + 0.07f, 0.7f, a.wallShade);
    Poly({{u - 0.03f, 0.7f}, {u + 0.31f, 0.7f}, {u + 0.14f, 0.93f}}, a.roof);
    Box(u + 0.11f, 0.48f, u + 0.17f, 0.58f, kDoor);
    Box(u - 0.02f, 0.68f, u + 0.3f, 0.7f, look_.side);
  }
  // Stone courses.
  for (int row = 1; row < 6; ++row)
    Box(0.0f, static_cast<float>(row) * 0.075f, 1.0f, static_cast<float>(row) * 0.075f + 0.006f, a.wallShade);
  // Comes after the stone courses, which run across the full width, so that the gateway hides
  // them; the iron bars then go over the dark opening.
  Poly({{0.4f, 0}, {0.4f, 0.24f}, {0.5f, 0.3f}, {0.6f, 0.24f}, {0.6f, 0}}, kDoor);
  for (int i = 0; i < 4; ++i)
    Box(0.415f + static_cast<float>(i) * 0.05f, 0.05f, 0.425f + static_cast<float>(i) * 0.05f, 0.26f, kIron);
  Box(0.4f, 0.12f, 0.6f, 0.13f, kIron);
}

void BasePainter::Bastion() {
  const AgeLook& a = *age_;
  // Low, thick sloped walls with an angled bastion toward the enemy, cannon in the embrasures
  // and a watchtower behind.
  Box(0.12f, 0.3f, 0.42f, 0.86f, a.wallShade);
  Box(0.12f, 0.84f, 0.42f, 0.88f, a.trim);
  Box(0.22f, 0.7f, 0.32f, 0.78f, kDoor);
  Poly({{0.0f, 0.0f}, {0.78f, 0.0f}, {0.74f, 0.42f}, {0.04f, 0.42f}}, a.wall);
  // Slopes from 0.42 at the wall to 0.36 at the front, and overlaps the main wall so no gap shows
  // between them.
  Poly({{0.7f, 0.0f}, {1.0f, 0.0f}, {0.92f, 0.36f}, {0.7f, 0.42f}}, Shade(a.wall, 0.85f));
  Box(0.02f, 0.42f, 0.76f, 0.46f, a.wallShade);
  Box(0.0f, 0.0f, 1.0f, 0.05f, a.wallShade);
  for (const float u : {0.2f, 0.45f, 0.8f}) {
    // The front gun sits lower than the other two because the angled face it stands in is lower.
    const float v = u > 0.7f ? 0.22f : 0.28f;
    Box(u - 0.05f, v - 0.06f, u + 0.05f, v + 0.04f, kDoor);
    // Barrels extend 0.14 toward larger u, so they point the way the base faces.
    painter_.RoundLine(At(u, v - 0.01f), At(u + 0.14f, v + 0.01f), rect_.height * 0.035f, C(kIron));
  }
  Box(0.5f, 0.0f, 0.64f, 0.16f, kDoor);
  // A tricolour-like band in the side's colour along the parapet.
  Box(0.04f, 0.38f, 0.74f, 0.405f, look_.side);
  // Carries the band on down the angled face, overlapping its straight part slightly at the
  // corner.
  Poly({{0.74f, 0.38f}, {0.93f, 0.33f}, {0.925f, 0.355f}, {0.735f, 0.405f}}, look_.side);
}

void BasePainter::Bunker() {
  const AgeLook& a = *age_;
  // A concrete pillbox under a thick slab, a firing slit, an antenna mast and a radar dish,
  // sandbags stacked in front.
  Poly({{0.02f, 0.0f}, {0.98f, 0.0f}, {0.9f, 0.48f}, {0.1f, 0.48f}}, a.wall);
  Poly({{0.02f, 0.0f}, {0.2f, 0.0f}, {0.22f, 0.48f}, {0.1f, 0.48f}}, a.wallShade);
  Box(0.05f, 0.48f, 0.95f, 0.56f, Shade(a.wall, 1.1f));
  Box(0.3f, 0.3f, 0.86f, 0.38f, kDoor);
  Box(0.32f, 0.32f, 0.84f, 0.335f, kGlass.WithAlpha(0.4f));
  // Hazard stripes over the blast door.
  Box(0.56f, 0.0f, 0.78f, 0.24f, Shade(a.wallShade, 0.8f));
  for (int i = 0; i < 4; ++i) {
    // With this spacing the last stripe starts at 0.725 and its slanted top ends at 0.775, just
    // inside the door's edge at 0.78.
    const float u = 0.56f + static_cast<float>(i) * 0.055f;
    Poly({{u, 0.24f}, {u + 0.03f, 0.24f}, {u + 0.05f, 0.28f}, {u + 0.02f, 0.28f}}, a.trim);
  }
  // A translucent dark layer that dulls the stripes as well as the gaps between them, so it has to
  // follow them.
  Box(0.56f, 0.24f, 0.78f, 0.28f, engine::Color{0.1f, 0.1f, 0.1f, 0.35f});
  // Mast, dish and a side-coloured light.
  painter_.ThickLine(At(0.2f, 0.56f), At(0.2f, 0.98f), std::max(1.5f, rect_.width * 0.015f), C(kIron));
  painter_.FillCircle(At(0.2f, 0.98f), rect_.width * 0.025f, C(look_.side));
  Poly({{0.42f, 0.62f}, {0.58f, 0.8f}, {0.62f, 0.76f}, {0.5f, 0.6f}}, Shade(a.wall, 1.2f));
  painter_.ThickLine(At(0.5f, 0.56f), At(0.52f, 0.68f), std::max(1.5f, rect_.width * 0.02f), C(kIron));
  Box(0.05f, 0.46f, 0.95f, 0.48f, look_.side);
  // Sandbags in two staggered rows.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 5 - row; ++i) {
      // The lower row has five bags from 0.64 to 0.94; the upper has four, starting 0.04 further
      // along so they rest roughly over the joints.
      const float u = 0.64f + static_cast<float>(row) * 0.04f + static_cast<float>(i) * 0.075f;
      painter_.FillEllipse(At(u, 0.04f + static_cast<float>(row) * 0.06f), rect_.width * 0.045f, rect_.height * 0.035f,
                           C(i % 2 ? kSand : Shade(kSand, 0.88f)));
    }
}

// Needs no earlier Draw, since it uses only its arguments and the painter. It works in pixels and
// takes the side colour as given, so the flash and fade of the building do not reach it.
void BasePainter::DrawPennant(const engine::Rect& rect, const engine::Color& side, float facing, double seconds) {
  if (rect.width < 2 || rect.height < 2) return;
  // A facing of 0 counts as 1. Otherwise the value multiplies the cloth's length as well as giving
  // its direction, so callers should pass 1 or -1 for the normal size.
  const float w = std::fabs(facing) > 0 ? facing : 1;
  // Low on the banner's rect, under the bars drawn over its top.
  const engine::Vector2 foot{rect.x + rect.width * 0.5f, rect.y + rect.height * 1.1f};
  // In a rectangle 100 high the pole runs from 110, just below the lower edge, up to 35.
  const engine::Vector2 top{foot.x, rect.y + rect.height * 0.35f};
  painter_.ThickLine(foot, top, std::max(1.5f, rect.width * 0.05f), kIron);
  painter_.FillCircle(top, std::max(1.5f, rect.width * 0.05f), engine::Color{0.9f, 0.8f, 0.3f, 1});
  // The cloth ripples toward the middle of the lane.
  const float len = rect.width * 0.6f, drop = rect.height * 0.4f;
  // Time is reduced in double before it becomes a float, so the ripple stays smooth in long
  // sessions. The swing is 6 pixels either way for a height of 100.
  const float wave = std::sin(static_cast<float>(std::fmod(seconds, 60.0)) * 4) * rect.height * 0.06f;
  const engine::Vector2 a{top.x, top.y + rect.height * 0.05f};
  // The two points on the pole take no wave, the middle takes all of it and the tip half, so the
  // cloth bends but stays attached.
  painter_.FillPolygon({a,
                        {a.x + w * len * 0.5f, a.y + wave},
                        {a.x + w * len, a.y + drop * 0.5f + wave * 0.5f},
                        {a.x + w * len * 0.5f, a.y + drop + wave},
                        {a.x, a.y + drop}},
                       side);
  // A lighter strip over the upper, inner half; it uses the same wave at the middle so that it
  // moves with the cloth beneath.
  painter_.FillPolygon({a,
                        {a.x + w * len * 0.5f, a.y + wave},
                        {a.x + w * len * 0.5f, a.y + drop * 0.3f + wave},
                        {a.x, a.y + drop * 0.3f}},
                       Shade(side, 1.15f));
}

}  // namespace render::art
