#pragma once
// Draws one element (an object with a RectTransform) through a camera: its Image as the art's
// picture for the sprites it knows (bases and their pennants, icons, age cards), as a button
// (raised; pressed while the pointer holds it; flat grey when not interactable) or a progress
// bar for plain controls, else as a rectangle (the colour tinting the sprite name's colour; white
// for the flat-white material); a Slider that has no fill element as a bar; an animated
// SkeletonGraphic as a figure standing in the rect; and its Text centred in the rect, an inline
// sprite in it shown as the coin, gem or meat icon its element's name speaks of.
// Works for UI elements (UI camera) and for elements placed in the world (world camera) alike.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/art/base_painter.h"
#include "render/art/button_painter.h"
#include "render/art/icon_painter.h"
#include "render/camera.h"
#include "render/figure_painter.h"
#include "render/painter.h"
#include "render/text_cache.h"

namespace render {

class ElementPainter {
 public:
  ElementPainter(Painter& painter, TextCache& text, FigurePainter& figures)
      : painter_(painter), text_(text), figures_(figures), bases_(painter), icons_(painter), buttons_(painter) {}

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
  // A one-line label with one inline sprite: the text with a gap, the icon in the gap. False
  // when the label does not fit that (it is then drawn with a dot for the sprite).
  bool DrawWithIcon(const engine::RectTransform& element, const std::string& label, int size, float scale,
                    const engine::Rect& rect, const engine::Color& color);
  // Buttons and progress bars drawn in their own look; false for any other image.
  bool DrawControl(const engine::RectTransform& element, const engine::Image& image, const engine::Rect& rect,
                   const engine::Color& color);

  Painter& painter_;
  TextCache& text_;
  FigurePainter& figures_;
  art::BasePainter bases_;
  art::IconPainter icons_;
  art::ButtonPainter buttons_;
};

}  // namespace render
