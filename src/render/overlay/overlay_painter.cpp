/*
 * Draws the overlay's panels, buttons and labels from plain rectangles and text. Sizes are design
 * units multiplied by scale_, with lower limits on edges and text so that they survive a small
 * scale.
 */
#include "render/overlay/overlay_painter.h"

#include <algorithm>
#include <cmath>

namespace render {

void OverlayPainter::Cover(int width, int height, const engine::Color& color) {
  painter_.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, color);
}

void OverlayPainter::Panel(const engine::Rect& rect, const std::string& title) {
  const float edge = std::max(2.0f, 4 * scale_);
  painter_.FillRect(rect, kPanel);
  painter_.OutlineRect(rect, edge, kPanelEdge);
  // Inset by the edge so the title band does not paint over the outline drawn before it.
  const engine::Rect band{rect.x + edge, rect.y + edge, rect.width - 2 * edge, 64 * scale_};
  painter_.FillRect(band, engine::Color{0.2f, 0.23f, 0.3f, 1});
  Label(band, title, 34);
}

void OverlayPainter::Button(const engine::Rect& rect, const std::string& label, const engine::Color& color) {
  const float edge = std::max(1.0f, 3 * scale_);
  painter_.FillRect(rect, color);
  // A strip along the bottom at 60% of the button's colour, drawn before the outline so the
  // outline stays on top.
  painter_.FillRect({rect.x, rect.y + rect.height - edge * 2, rect.width, edge * 2},
                    engine::Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1});
  painter_.OutlineRect(rect, edge, engine::Color{1, 1, 1, 0.8f});
  Label(rect, label, 30);
}

void OverlayPainter::Label(const engine::Rect& rect, const std::string& text, int designSize,
                           const engine::Color& color) {
  // Size 30 at scale 0.5 gives 15; at 0.1 it would be 3 and is raised to 6.
  const int size = std::max(6, static_cast<int>(std::lround(static_cast<float>(designSize) * scale_)));
  (void)text_.Draw(text, size, 1.0f, rect, color);
}

}  // namespace render
