#pragma once
// The look of the overlays the front end draws for the simulated outside services: a cover over
// the scene, panels, buttons and labels, in output pixels, scaled from a 1280 x 720 design.
#include <string>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "render/painter.h"
#include "render/text_cache.h"

namespace render {

class OverlayPainter {
 public:
  static constexpr engine::Color kCover{0.02f, 0.02f, 0.05f, 0.93f};
  static constexpr engine::Color kDim{0, 0, 0, 0.6f};
  static constexpr engine::Color kPanel{0.13f, 0.15f, 0.2f, 1};
  static constexpr engine::Color kPanelEdge{0.85f, 0.7f, 0.3f, 1};
  static constexpr engine::Color kButton{0.22f, 0.6f, 0.32f, 1};
  static constexpr engine::Color kQuietButton{0.4f, 0.42f, 0.48f, 1};
  static constexpr engine::Color kText{1, 1, 1, 1};

  OverlayPainter(Painter& painter, TextCache& text, float scale) : painter_(painter), text_(text), scale_(scale) {}

  /// Fills the whole output (`width` x `height`) with the colour.
  void Cover(int width, int height, const engine::Color& color);
  /// A panel with a title band.
  void Panel(const engine::Rect& rect, const std::string& title);
  /// A button with its label centred.
  void Button(const engine::Rect& rect, const std::string& label, const engine::Color& color);
  /// A label centred (and wrapped) in the rect, at `designSize` pixels of the 720-row design.
  void Label(const engine::Rect& rect, const std::string& text, int designSize, const engine::Color& color = kText);

  /// Output pixels per design pixel.
  [[nodiscard]] float Scale() const { return scale_; }

 private:
  Painter& painter_;
  TextCache& text_;
  float scale_;
};

}  // namespace render
