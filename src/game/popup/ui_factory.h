#pragma once
// Small builders for the UI elements of the game's templates (panels, labels, buttons, bars),
// laid out in canvas pixels of a 1280 x 720 screen.
#include <string>

#include "engine/core/vector.h"
#include "engine/ui/color.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct UiFactory {
  UiFactory() = delete;

  /// The game's palette.
  static constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};
  static constexpr engine::Color kPanel{0.16f, 0.18f, 0.24f, 1};
  static constexpr engine::Color kButton{0.95f, 0.62f, 0.13f, 1};
  static constexpr engine::Color kButtonMuted{0.42f, 0.45f, 0.52f, 1};
  static constexpr engine::Color kGold{1, 0.84f, 0.2f, 1};
  static constexpr engine::Color kGem{0.35f, 0.85f, 1, 1};

  /// A point of the 1280 x 720 canvas (origin bottom-left) as a position from the canvas centre,
  /// the way elements directly under a full-screen parent are placed.
  [[nodiscard]] static constexpr engine::Vector2 FromCentre(engine::Vector2 screenPoint) {
    return {screenPoint.x - 640.0f, screenPoint.y - 360.0f};
  }

  /// An element of the given size at a position from its parent's centre.
  static engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                     engine::Vector2 position = {});
  /// An element stretched over its whole parent.
  static engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent);
  /// An element with an image filled with the colour (catching clicks unless told otherwise).
  static engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                   engine::Vector2 position, engine::Color color, bool catchesClicks = true);
  /// A full-size image over the parent that takes every click on what lies beneath.
  static engine::GameObject* Blocker(const std::string& name, engine::GameObject* parent, engine::Color color);
  /// A text label.
  static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                             engine::Vector2 size, engine::Vector2 position, float fontSize,
                             engine::Color color = engine::Color::White());
  /// A coloured button with a centred label (returned through `label` when asked) that plays
  /// the click sound.
  static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& text,
                                    engine::Vector2 size, engine::Vector2 position, engine::Color color = kButton,
                                    engine::Text** label = nullptr);
  /// The sprites of the currency icons.
  static constexpr const char* kCoinIcon = "icon_coin";
  static constexpr const char* kGemIcon = "icon_gem";
  static constexpr const char* kMeatIcon = "icon_meat";
  static constexpr engine::Color kMeat{0.93f, 0.45f, 0.35f, 1};

  /// A price: the currency's icon ("Icon", a square of the row's height) left of the amount label
  /// ("Amount"), both in a row element of the given size (not catching clicks); returns the label.
  static engine::Text* PriceTag(const std::string& name, engine::GameObject* parent, const std::string& iconSprite,
                                const std::string& price, engine::Vector2 size, engine::Vector2 position,
                                float fontSize, engine::Color color = engine::Color::White());
  /// A horizontal bar from `min` to `max` with a fill element.
  static engine::Slider* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 position, float min, float max, engine::Color fill);
};

}  // namespace game
