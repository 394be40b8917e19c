/*
 * Builds an age's background layers from simple shapes placed in world units, with y = 0 as the
 * line they stand on. The constructor fixes the visible x range; DrawFar and DrawNear then pick
 * ridges and features from the age's look. Ridge fills a strip under a height curve, while
 * Features scatters copies of one drawing method, giving each a place and a variation number n
 * from noise. DrawFar stores the time and the part before scattering, because the feature methods
 * read them from the object instead of taking arguments.
 */
#include "render/art/skyline_painter.h"

#include <cmath>

#include "render/art/art_math.h"

namespace render::art {
namespace {

// Width of one slice of a ridge, in world units. A smaller step follows the curve more closely at
// the cost of more polygons.
constexpr float kRidgeStep = 0.5f;

float VolcanoLand(float x) { return 0.5f + 0.2f * std::sin(x * 0.7f) + 0.15f * std::sin(x * 1.9f + 2); }
float MesaLand(float x) { return 0.35f + 0.1f * std::sin(x * 0.9f); }
float RollingHills(float x) { return 0.9f + 0.45f * std::sin(x * 0.45f) + 0.25f * std::sin(x * 1.2f + 1); }
float LowHills(float x) { return 0.55f + 0.3f * std::sin(x * 0.35f + 0.5f) + 0.12f * std::sin(x * 1.7f); }
float FarHaze(float x) { return 1.4f + 0.5f * std::sin(x * 0.25f + 3) + 0.3f * std::sin(x * 0.8f); }
float CityFloor(float x) { return 0.25f + 0.05f * std::sin(x); }

}  // namespace

// The range is worked out once, while the camera is kept by reference. If the camera moves, a new
// painter is needed, or the strips will no longer match the view. The painter, look and camera
// must all outlive this object.
SkylinePainter::SkylinePainter(Painter& painter, const AgeLook& look, const Camera& camera, int width, int /*height*/)
    : painter_(painter),
      look_(look),
      camera_(camera),
      left_(camera.FromPixel({0, 0}).x),
      right_(camera.FromPixel({static_cast<float>(width), 0}).x) {}

void SkylinePainter::Ridge(float shift, Height height, const engine::Color& color) {
  // The start is snapped to a multiple of the step in the layer's own coordinates, so the curve is
  // sampled at the same points whatever the shift and its outline does not ripple while scrolling.
  // With left_ = -3.2 and shift = 1, -4.2 snaps to -4.5 and is drawn at -3.5, just off the left
  // edge.
  for (float x = std::floor((left_ - shift) / kRidgeStep) * kRidgeStep; x < right_ - shift; x += kRidgeStep) {
    const float x1 = x + kRidgeStep;
    painter_.FillPolygon({At(x + shift, height(x)), At(x1 + shift, height(x1)), At(x1 + shift, 0), At(x + shift, 0)},
                         color);
  }
}

// Divides the layer into slots of the given spacing and puts one feature in each. The noise pushes
// it up to 0.6 of a slot to the right, so neighbours stay at least 0.4 of a slot apart. The second
// draw, with salt + 1, becomes n; that is why the salts passed in must differ by more than one.
void SkylinePainter::Features(float shift, float spacing, std::uint32_t salt,
                              void (SkylinePainter::*feature)(float, float)) {
  // The extra slot at each end keeps wide features, and wires that start off screen, from popping
  // in and out at the edges.
  const auto first = static_cast<std::int64_t>(std::floor((left_ - shift) / spacing)) - 1;
  const auto last = static_cast<std::int64_t>(std::ceil((right_ - shift) / spacing)) + 1;
  for (std::int64_t i = first; i <= last; ++i)
    (this->*feature)(shift + (static_cast<float>(i) + Noise(i, salt) * 0.6f) * spacing, Noise(i, salt + 1));
}

void SkylinePainter::DrawFar(float shift, double seconds, Part part) {
  // The remainder is taken in double before narrowing, since a large float would lose the
  // fractions that smooth motion needs. The smoke passes the hourly wrap without a jump: 3600 *
  // 0.15 is 540 whole cycles.
  seconds_ = static_cast<float>(std::fmod(seconds, 3600.0));
  part_ = part;
  if (part == Part::Moving) {
    // Only the volcanoes and the windmills have moving parts.
    if (look_.skyline == Skyline::Volcanoes) Features(shift, 9, 10, &SkylinePainter::Volcano);
    // Spacing and salt must equal those in the still pass below, or the moving parts would appear
    // in other places; the same holds for the volcanoes.
    if (look_.skyline == Skyline::Windmills) Features(shift, 6, 40, &SkylinePainter::Windmill);
    return;
  }
  const engine::Color haze = Blend(look_.far, look_.skyBottom, 0.55f);
  // Half the shift makes this ridge move more slowly than the rest of the layer, so it seems
  // further away.
  Ridge(shift * 0.5f, FarHaze, haze);
  switch (look_.skyline) {
    case Skyline::Volcanoes:
      // The order decides what stands in front. Volcanoes, pyramids and buildings come before
      // their ridge, which hides their feet; towers and windmills come after it and stand in front
      // of the hills.
      Features(shift, 9, 10, &SkylinePainter::Volcano);
      Ridge(shift, VolcanoLand, look_.far);
      break;
    case Skyline::Mesas:
      Features(shift, 8, 20, &SkylinePainter::Pyramid);
      Ridge(shift, MesaLand, look_.far);
      break;
    case Skyline::Hills:
      Ridge(shift, RollingHills, look_.far);
      Features(shift, 11, 30, &SkylinePainter::Tower);
      break;
    case Skyline::Windmills:
      Ridge(shift, LowHills, look_.far);
      Features(shift, 6, 40, &SkylinePainter::Windmill);
      break;
    case Skyline::City:
      Features(shift, 1.3f, 50, &SkylinePainter::Building);
      Ridge(shift, CityFloor, look_.farShade);
      break;
  }
}

void SkylinePainter::DrawNear(float shift) {
  switch (look_.scenery) {
    case Scenery::Ferns: Features(shift, 2.6f, 60, &SkylinePainter::Fern); break;
    case Scenery::Cypresses: Features(shift, 2.2f, 70, &SkylinePainter::Cypress); break;
    case Scenery::Pines: Features(shift, 1.6f, 80, &SkylinePainter::Pine); break;
    case Scenery::Fences: {
      // Two rails along the whole layer, on posts.
      const float s = camera_.ScaleY();
      // The rails are level and plain, so they need no shift; only the posts show the scrolling.
      // They are drawn afterwards and cover the rails.
      const float y1 = At(0, 0.25f).y, y2 = At(0, 0.45f).y;
      const float w = static_cast<float>(At(right_, 0).x);
      painter_.FillRect({0, y1, w, s * 0.05f}, look_.nearLight);
      painter_.FillRect({0, y2, w, s * 0.05f}, look_.nearLight);
      Features(shift, 0.9f, 90, &SkylinePainter::FencePost);
      break;
    }
    case Scenery::Pylons: Features(shift, 6.5f, 100, &SkylinePainter::Pylon); break;
  }
}

void SkylinePainter::Volcano(float x, float n) {
  // With n from 0 to 1, the height runs from 2.2 to 3.6 and the half width from 1.8 to 2.8.
  const float h = 2.2f + n * 1.4f, half = 1.8f + n;
  if (part_ == Part::Moving) {
    // Smoke puffs rising from the crater, each drifting up and thinning out over its cycle.
    for (int k = 0; k < 3; ++k) {
      // One cycle takes about 6.7 seconds. The three puffs are a third of a cycle apart, and n
      // keeps neighbouring volcanoes out of step. At t = 0.5 a puff has moved 0.4 right and 0.8
      // up, and its opacity has halved to 0.25.
      const float t = std::fmod(seconds_ * 0.15f + static_cast<float>(k) / 3 + n, 1.0f);
      const engine::Vector2 p = At(x + t * 0.8f, h + 0.3f + t * 1.6f);
      painter_.FillCircle(p, camera_.ScaleY() * (0.25f + t * 0.4f), engine::Color{0.45f, 0.4f, 0.4f, 0.5f * (1 - t)});
    }
    return;
  }
  const engine::Color cone = Blend(look_.farShade, look_.far, 0.3f);
  painter_.FillPolygon({At(x - half, 0), At(x - 0.35f, h), At(x + 0.35f, h), At(x + half, 0)}, cone);
  painter_.FillPolygon({At(x - 0.35f, h), At(x + 0.35f, h), At(x + 0.2f, h - 0.25f), At(x - 0.2f, h - 0.25f)},
                       engine::Color{1.0f, 0.45f, 0.15f, 1});
}

void SkylinePainter::Pyramid(float x, float n) {
  // The half width follows the height, so large and small pyramids have the same slope.
  const float h = 1.2f + n * 1.0f, half = h * 1.3f;
  painter_.FillPolygon({At(x - half, 0), At(x, h), At(x + half, 0)}, Blend(look_.far, look_.skyBottom, 0.2f));
  // The shaded face is laid over the right part of the full triangle, sharing its tip and right
  // foot.
  painter_.FillPolygon({At(x, h), At(x + half, 0), At(x + half * 0.3f, 0)}, Blend(look_.farShade, look_.far, 0.4f));
}

void SkylinePainter::Tower(float x, float n) {
  const float base = RollingHills(x - 0.0f) - 0.1f;
  const float h = 0.9f + n * 0.5f;
  const engine::Color c = Blend(look_.farShade, look_.skyBottom, 0.25f);
  // Rectangles need a top left corner and a positive size. As y is flipped on the output, the
  // upper left and lower right points are converted and subtracted.
  const engine::Vector2 a = At(x - 0.18f, base + h), b = At(x + 0.18f, base);
  painter_.FillRect({a.x, a.y, b.x - a.x, b.y - a.y}, c);
  painter_.FillPolygon({At(x - 0.26f, base + h), At(x, base + h + 0.45f), At(x + 0.26f, base + h)},
                       Shade(look_.roof, 0.8f));
}

void SkylinePainter::Windmill(float x, float n) {
  const float base = LowHills(x) - 0.1f, h = 1.0f + n * 0.3f;
  const engine::Color c = Blend(look_.farShade, look_.skyBottom, 0.15f);
  painter_.FillPolygon({At(x - 0.22f, base), At(x - 0.12f, base + h), At(x + 0.12f, base + h), At(x + 0.22f, base)}, c);
  const engine::Vector2 hub = At(x, base + h);
  const float arm = camera_.ScaleY() * 0.6f;
  // Each mill turns at its own speed, 0.6 to 1 radian per second, from its own starting angle, so
  // they do not move in unison.
  const float turn = seconds_ * (0.6f + n * 0.4f) + n * 6;
  for (int k = 0; k < 4; ++k) {
    const float a = turn + static_cast<float>(k) * 1.5707963f;
    const engine::Vector2 tip{hub.x + std::cos(a) * arm, hub.y + std::sin(a) * arm};
    painter_.ThickLine(hub, tip, std::max(1.0f, arm * 0.06f), Shade(c, 0.7f));
    // At right angles to the arm, on the side it is turning towards. The cloth covers the arm from
    // 30 percent of its length to the tip.
    const engine::Vector2 side{-std::sin(a) * arm * 0.14f, std::cos(a) * arm * 0.14f};
    painter_.FillPolygon(
        {engine::Vector2::Lerp(hub, tip, 0.3f), tip, tip + side, engine::Vector2::Lerp(hub, tip, 0.3f) + side},
        Blend(c, look_.cloud, 0.5f));
  }
}

void SkylinePainter::Building(float x, float n) {
  // Here w is half the width, so a building is 0.9 to 1.7 wide in slots of 1.3, and neighbours can
  // merge into one mass.
  const float h = 0.8f + n * 2.6f, w = 0.45f + Noise(static_cast<std::int64_t>(x * 10), 55) * 0.4f;
  const engine::Vector2 a = At(x - w, h), b = At(x + w, 0);
  painter_.FillRect({a.x, a.y, b.x - a.x, b.y - a.y}, n > 0.5f ? look_.far : look_.farShade);
  // Lit windows in a grid, some dark.
  const float s = camera_.ScaleY();
  const engine::Color lit{1.0f, 0.85f, 0.45f, 0.85f};
  // Counts dark cells as well as lit ones, so that each cell of the grid gets its own noise value.
  int k = 0;
  // With h = 2.1 the rows are at 1.8, 1.45, 1.1, 0.75 and 0.4; the limit of 0.3 keeps the ground
  // level free of windows.
  for (float wy = h - 0.3f; wy > 0.3f; wy -= 0.35f)
    for (float wx = -w + 0.15f; wx < w - 0.1f; wx += 0.25f, ++k)
      if (Noise(static_cast<std::int64_t>(x * 100) + k, 56) > 0.55f) {
        const engine::Vector2 p = At(x + wx, wy);
        painter_.FillRect({p.x, p.y, s * 0.1f, s * 0.14f}, lit);
      }
}

void SkylinePainter::Fern(float x, float n) {
  const float h = 0.5f + n * 0.5f;
  const engine::Vector2 root = At(x, 0);
  const float s = camera_.ScaleY();
  for (int k = -3; k <= 3; ++k) {
    // Angles are measured from straight up, so the seven fronds fan out to about 65 degrees on
    // either side.
    const float a = static_cast<float>(k) * 0.38f;
    const engine::Vector2 tip{root.x + std::sin(a) * h * s, root.y - std::cos(a) * h * s};
    painter_.ThickLine(root, tip, s * 0.09f, (k & 1) ? look_.nearDark : look_.nearLight);
  }
  if (n > 0.5f) painter_.FillEllipse(At(x + 0.6f, 0.1f), s * 0.35f, s * 0.2f, Blend(look_.far, look_.nearDark, 0.3f));
}

void SkylinePainter::Cypress(float x, float n) {
  const float h = 1.1f + n * 0.8f, s = camera_.ScaleY();
  painter_.ThickLine(At(x, 0), At(x, 0.3f), s * 0.08f, look_.groundDark);
  // The crown starts at 0.2, below the trunk's top at 0.3, so the two overlap. With n = 0.5 it
  // reaches up to 1.7.
  painter_.FillEllipse(At(x, 0.2f + h / 2), s * (0.2f + n * 0.06f), s * h / 2, look_.nearDark);
  painter_.FillEllipse(At(x - 0.05f, 0.3f + h / 2), s * 0.1f, s * h / 3, look_.nearLight);
}

void SkylinePainter::Pine(float x, float n) {
  const float h = 0.9f + n * 0.7f, s = camera_.ScaleY();
  painter_.ThickLine(At(x, 0), At(x, 0.3f), s * 0.1f, Shade(look_.roof, 0.5f));
  for (int k = 0; k < 3; ++k) {
    // Tiers rise by 0.28 of h but are 0.45 of h tall, so each overlaps the one below while getting
    // narrower. For h = 1 they start at 0.2, 0.48 and 0.76.
    const float y = 0.2f + static_cast<float>(k) * h * 0.28f, half = (0.45f - static_cast<float>(k) * 0.1f) * h;
    painter_.FillPolygon({At(x - half, y), At(x, y + h * 0.45f), At(x + half, y)},
                         k == 1 ? look_.nearLight : look_.nearDark);
  }
}

void SkylinePainter::FencePost(float x, float n) {
  const float s = camera_.ScaleY();
  const engine::Vector2 a = At(x - 0.05f, 0.6f), b = At(x + 0.05f, 0);
  painter_.FillRect({a.x, a.y, b.x - a.x, b.y - a.y}, look_.nearDark);
  // The high threshold makes this straw-coloured heap an occasional extra beside a post.
  if (n > 0.85f) painter_.FillEllipse(At(x + 0.45f, 0.2f), s * 0.3f, s * 0.22f, engine::Color{0.85f, 0.7f, 0.35f, 1});
}

void SkylinePainter::Pylon(float x, float n) {
  const float h = 2.2f + n * 0.4f, s = camera_.ScaleY(), line = std::max(1.0f, s * 0.04f);
  const engine::Color c = look_.nearLight;
  painter_.ThickLine(At(x - 0.4f, 0), At(x - 0.08f, h), line, c);
  painter_.ThickLine(At(x + 0.4f, 0), At(x + 0.08f, h), line, c);
  for (float y = 0.3f; y < h - 0.2f; y += 0.45f) {
    // Follows the legs' taper from 0.4 at the ground to 0.08 at the top, so the braces start on
    // the legs: halfway up it gives 0.24. Moving the legs means changing these numbers too.
    const float half = 0.4f - y / h * 0.32f, next = 0.4f - (y + 0.45f) / h * 0.32f;
    painter_.ThickLine(At(x - half, y), At(x + next, y + 0.45f), line * 0.7f, c);
    painter_.ThickLine(At(x + half, y), At(x - next, y + 0.45f), line * 0.7f, c);
  }
  painter_.ThickLine(At(x - 0.6f, h - 0.3f), At(x + 0.6f, h - 0.3f), line, c);
  // Wires sag to the next pylon.
  const float span = 6.5f;
  for (float side : {-0.55f, 0.55f}) {
    engine::Vector2 prev = At(x + side, h - 0.3f);
    for (int k = 1; k <= 8; ++k) {
      const float t = static_cast<float>(k) / 8;
      // The sine is zero at both ends and 1 in the middle, so the wire leaves and arrives at
      // crossarm height and hangs 0.5 lower halfway. Eight short straight pieces stand in for the
      // curve.
      const engine::Vector2 p = At(x + side + t * span, h - 0.3f - 0.5f * std::sin(t * 3.14159f));
      painter_.ThickLine(prev, p, std::max(1.0f, line * 0.4f), look_.nearDark);
      prev = p;
    }
  }
  if (n > 0.4f) {
    const engine::Vector2 a = At(x + 2.5f, 0.35f + n * 0.3f), b = At(x + 3.6f, 0);
    painter_.FillRect({a.x, a.y, b.x - a.x, b.y - a.y}, look_.nearDark);
  }
}

}  // namespace render::art
