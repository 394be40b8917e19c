#pragma once
// The interface's pictures known by sprite name: the coin, gem and meat icons, the research
// ladder's icons (hit points, base, attack) and its rows' backgrounds (to do, done), the busy
// spinner, and the age cards of the evolution ladder (the age's building under its sky).
#include <string>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "render/art/base_painter.h"
#include "render/painter.h"

namespace render::art {

class IconPainter {
 public:
  explicit IconPainter(Painter& painter) : painter_(painter), bases_(painter) {}

  struct Style {
    /// The image's colour: its alpha fades the icon (the icons keep their own hues).
    engine::Color tint = engine::Color::White();
    /// Greyed (on a button that cannot be pressed).
    bool disabled = false;
    /// Flat white (a flash).
    bool flash = false;
    /// The object's rotation in degrees (the spinner turns with it).
    float degrees = 0;
  };

  /// Draws the picture of that sprite in the output rect; false (nothing drawn) for a sprite
  /// it has no picture of.
  bool Draw(const std::string& sprite, const engine::Rect& rect, const Style& style);
  /// Whether the sprite is one it draws.
  [[nodiscard]] static bool Knows(const std::string& sprite);

  void Coin(engine::Vector2 centre, float r);
  void Gem(engine::Vector2 centre, float r);
  void Meat(engine::Vector2 centre, float r);

 private:
  [[nodiscard]] engine::Color C(const engine::Color& c) const;
  void Heart(engine::Vector2 centre, float r);
  void Tower(engine::Vector2 centre, float r);
  void Swords(engine::Vector2 centre, float r);
  void Spinner(engine::Vector2 centre, float r, float degrees);
  void Row(const engine::Rect& rect, bool done);
  void AgeCard(const engine::Rect& rect, int age);

  Painter& painter_;
  BasePainter bases_;
  Style style_{};
};

}  // namespace render::art
