#pragma once
// The look of the interface's buttons, bars and popups. A button is a rounded face on a darker
// lip with a highlight along its top: pressed, the face sinks onto the lip and darkens; disabled,
// it goes flat and grey. Progress bars (the loader's, the battle's) get a rounded dark track and a
// fill with a sheen. A popup's panel is framed and casts a shadow over its dimmed backdrop.
#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "render/painter.h"

namespace render::art {

class ButtonPainter {
 public:
  enum class State { Normal, Pressed, Disabled };

  explicit ButtonPainter(Painter& painter) : painter_(painter) {}

  /// Draws a button of that face colour filling the output rect.
  void Draw(const engine::Rect& rect, const engine::Color& face, State state);
  /// Draws a progress bar's track in the output rect.
  void Track(const engine::Rect& rect, const engine::Color& colour);
  /// Draws a progress bar's fill in the output rect.
  void Fill(const engine::Rect& rect, const engine::Color& colour);

  /// Draws a popup's panel: a soft shadow under it, a rounded face with a lighter rim and a
  /// sheen along its top.
  void Panel(const engine::Rect& rect, const engine::Color& face);
  /// Draws the dimmed backdrop behind a popup over the output rect: its colour, lifted a little
  /// in the middle where the panel opens.
  void Backdrop(const engine::Rect& rect, const engine::Color& dim);

  /// How far a disabled button's face is greyed.
  static constexpr float kDisabledGrey = 0.6f;
  /// Output pixels of the lip under a button at rest, for its height.
  [[nodiscard]] static float LipOf(float height);

 private:
  Painter& painter_;
};

}  // namespace render::art
