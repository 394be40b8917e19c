#pragma once
// Draws one element (an object with a RectTransform) through a camera: its Image as a rectangle
// (the colour tinting the sprite name's colour; white for the flat-white material; greyed on a
// button that is not interactable), a Slider that has no fill element as a bar, an animated
// SkeletonGraphic as a figure standing in the rect, and its Text centred in the rect.
// Works for UI elements (UI camera) and for elements placed in the world (world camera) alike.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/art/base_painter.h"
#include "render/art/icon_painter.h"
#include "render/camera.h"
#include "render/figure_painter.h"
#include "render/painter.h"
#include "render/text_cache.h"

namespace render {

class ElementPainter {
 public:
  ElementPainter(Painter& painter, TextCache& text, FigurePainter& figures)
      : painter_(painter), text_(text), figures_(figures), bases_(painter), icons_(painter) {}

  /// Draws the element's graphics; nothing for a rect scaled to nothing.
  void Draw(const engine::RectTransform& element, const Camera& camera);

  /// The string a label shows: markup removed from rich text, each inline sprite tag shown as
  /// a dot; plain text as it is.
  [[nodiscard]] static std::string LabelOf(const engine::Text& text);

  /// How far a non-interactable button's image is greyed.
  static constexpr float kDisabledGrey = 0.6f;

 private:
  void DrawImage(const engine::RectTransform& element, const engine::Rect& rect);
  // The pictures the art draws itself (bases, their pennants, icons); false for any other image.
  bool DrawArt(const engine::RectTransform& element, const engine::Image& image, const engine::Rect& rect);
  void DrawBareSlider(const engine::RectTransform& element, const engine::Rect& rect);
  void DrawGraphic(const engine::RectTransform& element, const engine::Rect& rect);
  void DrawText(const engine::RectTransform& element, const engine::Rect& rect, const Camera& camera);

  Painter& painter_;
  TextCache& text_;
  FigurePainter& figures_;
  art::BasePainter bases_;
  art::IconPainter icons_;
};

}  // namespace render
