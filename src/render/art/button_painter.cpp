#include "render/art/button_painter.h"

#include <algorithm>

#include "render/art/art_math.h"

namespace render::art {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

float RadiusOf(const engine::Rect& rect) { return std::min(rect.height * 0.2f, 16.0f); }

}  // namespace

float ButtonPainter::LipOf(float height) { return std::clamp(height * 0.08f, 2.0f, 6.0f); }

void ButtonPainter::Draw(const engine::Rect& rect, const engine::Color& face, State state) {
  if (rect.width < 4 || rect.height < 4 || face.a <= 0) return;
  const float radius = RadiusOf(rect), lip = LipOf(rect.height);
  const engine::Color edge = Shade(face, 0.55f);
  switch (state) {
    case State::Normal: {
      painter_.FillRoundedRect(rect, radius, edge);
      const engine::Rect top{rect.x, rect.y, rect.width, rect.height - lip};
      painter_.FillRoundedRect(top, radius, face);
      const float inset = std::max(2.0f, radius * 0.5f);
      painter_.FillRoundedRect({top.x + inset, top.y + 2, top.width - 2 * inset, std::max(2.0f, top.height * 0.18f)},
                               radius * 0.5f, Blend(face, engine::Color::White().WithAlpha(face.a), 0.3f));
      break;
    }
    case State::Pressed:
      painter_.FillRoundedRect(rect, radius, edge);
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
  painter_.FillRoundedRect({rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4}, radius - 2, colour);
}

void ButtonPainter::Fill(const engine::Rect& rect, const engine::Color& colour) {
  if (rect.width < 1) return;
  const float radius = std::min(rect.height, rect.width) / 2;
  painter_.FillRoundedRect(rect, radius, colour);
  painter_.FillRoundedRect(
      {rect.x + radius * 0.5f, rect.y + rect.height * 0.18f, std::max(0.0f, rect.width - radius), rect.height * 0.22f},
      rect.height * 0.11f, Blend(colour, engine::Color::White().WithAlpha(colour.a), 0.35f));
}

}  // namespace render::art
