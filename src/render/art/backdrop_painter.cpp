/*
 * Paints the world behind the units from back to front, splitting it into a still part and a
 * moving part. The still part is looked up in BackdropCache by everything that shapes it, and is
 * drawn and stored only on a miss. Clouds and the moving pieces of the skyline then go on top
 * every frame, so they must never be drawn before the store. Positions are worked out in world
 * units and turned into pixels by the camera, and the scattered details take their offsets from an
 * indexed noise so that they do not flicker.
 */
#include "render/art/backdrop_painter.h"

#include <cmath>

#include "render/art/art_math.h"
#include "render/art/backdrop_cache.h"
#include "render/art/skyline_painter.h"

namespace render::art {
namespace {

constexpr float kCloudSpacing = 7.0f;  // world units between clouds
constexpr float kCloudSpeed = 0.12f;   // world units per second
constexpr float kCloudParallax = 0.05f;

}  // namespace

// Adding this shift to a layer's world x cancels part of the camera's movement. With the centre at
// 10 and a parallax of 0.15 the shift is 8.5, so the layer slides only 1.5 units against the view.
float BackdropPainter::LayerShift(const Camera& camera, int width, int height, float parallax) {
  const float centre =
      camera.FromPixel(engine::Vector2{static_cast<float>(width) / 2, static_cast<float>(height) / 2}).x;
  return centre * (1 - parallax);
}

// Uses the same rectangle and colours as the gradient in DrawSky; the two must change together or
// the answer no longer matches the painted sky.
engine::Color BackdropPainter::SkyAt(const AgeLook& look, const Camera& camera, int width, float pixelY) {
  const float horizon = camera.ToPixel(engine::Vector2{0, kHorizonY}).y;
  return Painter::GradientAt({0, 0, static_cast<float>(width), horizon}, look.skyTop, look.skyBottom, pixelY);
}

void BackdropPainter::Draw(const AgeLook& look, const Camera& camera, int width, int height, double seconds) {
  const auto w = static_cast<float>(width);
  const float horizon = camera.ToPixel(engine::Vector2{0, kHorizonY}).y;
  const float farShift = LayerShift(camera, width, height, kFarParallax);
  const float nearShift = LayerShift(camera, width, height, kNearParallax);
  SkylinePainter skyline(painter_, look, camera, width, height);
  // What stands still is drawn once and copied back while nothing it depends on changes; the
  // clouds, smoke and sails move over it.
  const engine::Vector2 origin = camera.ToPixel(engine::Vector2{0, 0});
  // The scales and the pixel position of the world origin stand for the camera. Time is left out
  // on purpose, since it would change the key every frame; anything new that alters the still
  // layers has to be added here.
  const BackdropCache::Key key{look.age, width,    height,   camera.ScaleX(), camera.ScaleY(),
                               origin.x, origin.y, farShift, nearShift};
  if (!BackdropCache::Restore(painter_.Renderer(), key)) {
    DrawSky(look, camera, w, horizon);
    skyline.DrawFar(farShift, seconds, SkylinePainter::Part::Still);
    DrawGround(look, camera, width, height);
    skyline.DrawNear(nearShift);
    BackdropCache::Store(painter_.Renderer(), key);
  }
  DrawClouds(look, camera, width, height, seconds);
  skyline.DrawFar(farShift, seconds, SkylinePainter::Part::Moving);
}

void BackdropPainter::DrawSky(const AgeLook& look, const Camera& camera, float width, float horizon) {
  painter_.FillGradient({0, 0, width, horizon}, look.skyTop, look.skyBottom);
  // The sun low in the sky, in a soft halo; it stays put as the camera moves.
  const engine::Vector2 sun{width * 0.78f, horizon * 0.42f};
  // The size follows the camera's vertical scale: at 100 pixels a unit the disc gets 55 and its
  // halos 121 and 82.5. The largest goes first so that the smaller ones lie over it.
  const float r = camera.ScaleY() * 0.55f;
  painter_.FillCircle(sun, r * 2.2f, look.sun.WithAlpha(0.12f));
  painter_.FillCircle(sun, r * 1.5f, look.sun.WithAlpha(0.2f));
  painter_.FillCircle(sun, r, look.sun);
}

void BackdropPainter::DrawClouds(const AgeLook& look, const Camera& camera, int width, int height, double seconds) {
  const float shift = LayerShift(camera, width, height, kCloudParallax);
  // Wrapped in double before narrowing, so the float keeps its fine steps however long the game
  // runs. The wrap length is a whole number of cloud spacings, 7000 units.
  const float drift = static_cast<float>(std::fmod(seconds * kCloudSpeed, 1000.0 * kCloudSpacing));
  // Taking off shift and drift turns the view's edges into the clouds' own grid. One extra spacing
  // on both sides lets clouds enter and leave outside the view.
  const float left = camera.FromPixel({0, 0}).x - shift - drift - kCloudSpacing;
  const float right = camera.FromPixel({static_cast<float>(width), 0}).x - shift - drift + kCloudSpacing;
  const float top = camera.FromPixel({0, 0}).y;
  const auto first = static_cast<std::int64_t>(std::floor(left / kCloudSpacing));
  const auto last = static_cast<std::int64_t>(std::ceil(right / kCloudSpacing));
  for (std::int64_t i = first; i <= last; ++i) {
    const float x = static_cast<float>(i) * kCloudSpacing + Noise(i, 1) * 3 + shift + drift;
    // Heights start at 2.2 and stop a unit below the view's top: with the top at 8 the range is
    // 2.2 to 7. The minimum of 0.5 keeps the band from collapsing or turning over in a low view.
    const float y = 2.2f + Noise(i, 2) * std::max(0.5f, top - 3.2f);
    const float size = 0.6f + Noise(i, 3) * 0.6f;
    const engine::Vector2 c = camera.ToPixel(engine::Vector2{x, y});
    const float s = size * camera.ScaleY();
    const engine::Color shade = Blend(look.cloud, look.skyBottom, 0.35f);
    painter_.FillEllipse({c.x, c.y + s * 0.25f}, s * 1.6f, s * 0.45f, shade);
    painter_.FillEllipse({c.x - s * 0.6f, c.y}, s * 0.6f, s * 0.45f, look.cloud);
    painter_.FillEllipse({c.x + s * 0.1f, c.y - s * 0.2f}, s * 0.75f, s * 0.6f, look.cloud);
    painter_.FillEllipse({c.x + s * 0.8f, c.y + s * 0.05f}, s * 0.55f, s * 0.4f, look.cloud);
  }
}

void BackdropPainter::DrawGround(const AgeLook& look, const Camera& camera, int width, int height) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const float horizon = camera.ToPixel(engine::Vector2{0, kHorizonY}).y;
  const float laneTop = camera.ToPixel(engine::Vector2{0, kLaneTop}).y;
  const float laneBottom = camera.ToPixel(engine::Vector2{0, kLaneBottom}).y;
  painter_.FillGradient({0, horizon, w, laneTop - horizon}, look.ground, look.groundDark);
  painter_.FillGradient({0, laneBottom, w, h - laneBottom}, look.ground, look.groundDark);
  painter_.FillRect({0, laneTop, w, laneBottom - laneTop}, look.lane);
  // Scales with the view but stays at least two pixels, so the lane's border does not vanish when
  // zoomed out.
  const float edge = std::max(2.0f, camera.ScaleY() * 0.05f);
  painter_.FillRect({0, laneTop, w, edge}, look.laneEdge);
  painter_.FillRect({0, laneBottom - edge, w, edge}, look.laneEdge);

  // Stones (or road marks in the modern age) along the lane, and tufts on the grass below it;
  // they belong to the world, so they move with it.
  const float left = camera.FromPixel({0, 0}).x - 1;
  const float right = camera.FromPixel({w, 0}).x + 1;
  constexpr float kStep = 0.9f;
  const engine::Color mark = Shade(look.lane, 0.82f);
  const engine::Color tuft = Shade(look.groundDark, 0.85f);
  // Starts on a multiple of the step rather than at the view's edge. A left of -4 gives index -5
  // and x = -4.5, so an index keeps its place and its noise while the camera pans.
  for (auto i = static_cast<std::int64_t>(std::floor(left / kStep)); static_cast<float>(i) * kStep < right; ++i) {
    const float x = static_cast<float>(i) * kStep;
    // The last age gets evenly spaced dashes half a step long, without noise, along the middle of
    // the lane.
    if (look.age == AgeLook::kAges) {
      const engine::Vector2 a = camera.ToPixel(engine::Vector2{x, (kLaneTop + kLaneBottom) / 2});
      painter_.FillRect({a.x, a.y - edge / 2, kStep * camera.ScaleX() * 0.5f, edge}, look.laneEdge);
    } else {
      // The offsets keep stones between -0.8 and -0.2 in world height, inside the lane band. Each
      // use of Noise has its own salt, so place and size do not vary together.
      const engine::Vector2 p = camera.ToPixel(
          engine::Vector2{x + Noise(i, 5) * kStep, kLaneBottom + 0.1f + Noise(i, 6) * 0.6f});
      painter_.FillEllipse(p, camera.ScaleX() * (0.04f + Noise(i, 7) * 0.05f), camera.ScaleY() * 0.025f, mark);
    }
    const engine::Vector2 g = camera.ToPixel(
        engine::Vector2{x + Noise(i, 8) * kStep, kLaneBottom - 0.3f - Noise(i, 9) * 2.5f});
    const float t = camera.ScaleY() * 0.12f;
    painter_.ThickLine(g, {g.x - t * 0.4f, g.y - t}, std::max(1.0f, t * 0.18f), tuft);
    painter_.ThickLine(g, {g.x, g.y - t * 1.2f}, std::max(1.0f, t * 0.18f), tuft);
    painter_.ThickLine(g, {g.x + t * 0.4f, g.y - t}, std::max(1.0f, t * 0.18f), tuft);
  }
}

}  // namespace render::art
