/*
 * Builds buttons, progress bars and popups from stacked rounded rectangles, painted back to front
 * so that each later layer covers part of the one before. The shades come from the one colour the
 * caller passes in, darkened for edges and mixed with white for highlights. Nothing is remembered
 * between calls, so the caller gives the state each time and keeps the order: track before fill,
 * backdrop before panel.
 */
#include "render/art/button_painter.h"

#include <algorithm>

#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A fifth of the height, capped: 60 pixels high gives 12, while 100 gives 16 instead of 20.
float RadiusOf(const engine::Rect& rect) { return std::min(rect.height * 0.2f, 16.0f); }

}  // namespace

// Held between 2 and 6 pixels: a height of 50 gives 4, 20 gives 2 instead of 1.6, and 100 gives 6
// instead of 8.
float ButtonPainter::LipOf(float height) { return std::clamp(height * 0.08f, 2.0f, 6.0f); }

void ButtonPainter::Draw(const engine::Rect& rect, const engine::Color& face, State state) {
  // At the smallest height let through, 4, the lip is 2, which still leaves the pressed face 4 - 2
  // - 1 = 1 pixel.
  if (rect.width < 4 || rect.height < 4 || face.a <= 0) return;
  const float radius = RadiusOf(rect), lip = LipOf(rect.height);
  const engine::Color edge = Shade(face, 0.55f);
  switch (state) {
    case State::Normal: {
      painter_.FillRoundedRect(rect, radius, edge);
      // The face stops short of the bottom by the lip, so the darker shape beneath shows there.
      const engine::Rect top{rect.x, rect.y, rect.width, rect.height - lip};
      painter_.FillRoundedRect(top, radius, face);
      const float inset = std::max(2.0f, radius * 0.5f);
      painter_.FillRoundedRect({top.x + inset, top.y + 2, top.width - 2 * inset, std::max(2.0f, top.height * 0.18f)},
                               radius * 0.5f, Blend(face, engine::Color::White().WithAlpha(face.a), 0.3f));
      break;
    }
    case State::Pressed:
      painter_.FillRoundedRect(rect, radius, edge);
      // The face moves down by the lip and loses one more pixel at the foot, so the dark edge now
      // shows mainly above it.
      painter_.FillRoundedRect({rect.x + 1, rect.y + lip, rect.width - 2, rect.height - lip - 1}, radius,
                               Shade(face, 0.85f));
      break;
    case State::Disabled: {
      const engine::Color grey = Blend(face, kGrey.WithAlpha(face.a), kDisabledGrey);
      painter_.FillRoundedRect(rect, radius, Shade(grey, 0.8f));
      painter_.FillRoundedRect({rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2}, radius, grey);
      break;
    }
  }
}

void ButtonPainter::Track(const engine::Rect& rect, const engine::Color& colour) {
  const float radius = rect.height / 2;
  painter_.FillRoundedRect(rect, radius, Shade(colour, 0.6f));
  // Taking the 2 pixel border off the radius as well keeps the rounded ends concentric with the
  // track.
  painter_.FillRoundedRect({rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4}, radius - 2, colour);
}

void ButtonPainter::Fill(const engine::Rect& rect, const engine::Color& colour) {
  if (rect.width < 1) return;
  // The narrower side sets the radius: a fill 6 wide in a bar 20 high gets 3, not 10, so a barely
  // started bar stays inside its own width.
  const float radius = std::min(rect.height, rect.width) / 2;
  painter_.FillRoundedRect(rect, radius, colour);
  painter_.FillRoundedRect(
      {rect.x + radius * 0.5f, rect.y + rect.height * 0.18f, std::max(0.0f, rect.width - radius), rect.height * 0.22f},
      rect.height * 0.11f, Blend(colour, engine::Color::White().WithAlpha(colour.a), 0.35f));
}

void ButtonPainter::Panel(const engine::Rect& rect, const engine::Color& face) {
  if (rect.width < 8 || rect.height < 8 || face.a <= 0) return;
  const float radius = std::min(rect.width, rect.height) * 0.06f;
  const float drop = std::max(3.0f, rect.height * 0.02f);
  // The shadow lies outside the rect, twice as far down as across: a panel 300 high has a drop of
  // 6, so 6 right and 12 down. Its opacity follows the face's, so both fade together.
  painter_.FillRoundedRect({rect.x + drop, rect.y + drop * 2, rect.width, rect.height}, radius,
                           engine::Color{0, 0, 0, 0.35f * face.a});
  painter_.FillRoundedRect(rect, radius, Blend(face, engine::Color::White().WithAlpha(face.a), 0.25f));
  const float rim = std::max(2.0f, std::min(rect.width, rect.height) * 0.012f);
  const engine::Rect inner{rect.x + rim, rect.y + rim, rect.width - 2 * rim, rect.height - 2 * rim};
  // The corner radius shrinks by the rim: a 400 by 300 panel has radius 18 and rim 3.6, leaving
  // 14.4 inside.
  painter_.FillRoundedRect(inner, radius - rim, face);
  painter_.FillRoundedRect({inner.x + radius, inner.y + rim, inner.width - 2 * radius, std::max(2.0f, rim)}, rim,
                           Blend(face, engine::Color::White().WithAlpha(face.a), 0.12f));
}

void ButtonPainter::Backdrop(const engine::Rect& rect, const engine::Color& dim) {
  if (dim.a <= 0) return;
  painter_.FillRect(rect, dim);
  // The middle, where the panel opens, a touch lighter than the edges: a soft spotlight.
  const engine::Rect middle{rect.x + rect.width * 0.2f, rect.y + rect.height * 0.15f, rect.width * 0.6f,
                            rect.height * 0.7f};
  // The glow reaches full strength once the dim is half opaque; at 0.25 it is 0.02, so it fades in
  // with the backdrop.
  painter_.FillRoundedRect(middle, rect.height * 0.3f, engine::Color{1, 1, 1, 0.04f * std::min(1.0f, dim.a * 2)});
}

}  // namespace render::art
