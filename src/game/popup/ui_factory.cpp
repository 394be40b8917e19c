/*
 * Assembles UI objects in layers: Element and Stretch create an object with its rectangle, Panel
 * and Label put an image or text on it, and the button, price tag and bar combine those. Positions
 * are offsets from the parent's centre, so callers can nest the results freely. The builders keep
 * no state; what they create hangs under the given parent.
 */
#include "game/popup/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/gameplay/player/ui/button_sound_on_click.h"

namespace game {

engine::GameObject* UiFactory::Element(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                       engine::Vector2 position) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>(size);
  rect->SetAnchoredPosition(position);
  return go;
}

engine::GameObject* UiFactory::Stretch(const std::string& name, engine::GameObject* parent) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>(engine::Vector2{0, 0});
  // Anchors on opposite corners make the rectangle follow the parent; the zero size delta and
  // position below then mean no margin and no shift.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return go;
}

engine::GameObject* UiFactory::Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                     engine::Vector2 position, engine::Color color, bool catchesClicks) {
  auto* go = Element(name, parent, size, position);
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(catchesClicks);
  return go;
}

engine::GameObject* UiFactory::Blocker(const std::string& name, engine::GameObject* parent, engine::Color color) {
  auto* go = Stretch(name, parent);
  // Unlike Panel, sets no raycast target and so relies on the image's default.
  go->AddComponent<engine::Image>()->SetColor(color);
  return go;
}

engine::Text* UiFactory::Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                               engine::Vector2 size, engine::Vector2 position, float fontSize, engine::Color color) {
  auto* label = Element(name, parent, size, position)->AddComponent<engine::Text>(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  return label;
}

engine::Text* UiFactory::PriceTag(const std::string& name, engine::GameObject* parent, const std::string& iconSprite,
                                  const std::string& price, engine::Vector2 size, engine::Vector2 position,
                                  float fontSize, engine::Color color) {
  engine::GameObject* row = Element(name, parent, size, position);
  const float icon = size.y;
  // Compares the sprite's name; any name other than the gem's or the meat's gets the gold tint.
  const engine::Color tint = iconSprite == kGemIcon ? kGem : iconSprite == kMeatIcon ? kMeat : kGold;
  // The icon sits flush with the row's left edge. In a row of 120 x 30 it is 30 wide and centred
  // at -60 + 15 = -45, so it spans -60 to -30.
  Panel("Icon", row, {icon, icon}, {-size.x / 2 + icon / 2, 0}, tint, false)
      ->GetComponent<engine::Image>()
      ->SetSprite(iconSprite);
  // The label fills the rest of the row, right of the icon.
  const float labelWidth = size.x - icon;
  // Shifted right by half an icon to centre it in what remains: in the same row it is 90 wide
  // around 15, spanning -30 to 60.
  return Label("Amount", row, price, {labelWidth, size.y}, {icon / 2, 0}, fontSize, color);
}

engine::Button* UiFactory::MakeButton(const std::string& name, engine::GameObject* parent, const std::string& text,
                                      engine::Vector2 size, engine::Vector2 position, engine::Color color,
                                      engine::Text** label) {
  auto* go = Panel(name, parent, size, position, color);
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<ButtonSoundOnClick>()->button = button;
  // As large as the button and centred on it, so the caption has the whole face to itself.
  engine::Text* caption = Label("Text", go, text, size, {}, 28);
  if (label) *label = caption;
  return button;
}

engine::Slider* UiFactory::Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                               engine::Vector2 position, float min, float max, engine::Color fill) {
  // Neither the track nor the fill catches clicks, so the bar only displays a value.
  auto* go = Panel(name, parent, size, position, engine::Color{0.08f, 0.08f, 0.1f, 1}, false);
  auto* slider = go->AddComponent<engine::Slider>();
  auto* fillObject = Stretch("Fill", go);
  auto* fillImage = fillObject->AddComponent<engine::Image>();
  fillImage->SetColor(fill);
  fillImage->SetRaycastTarget(false);
  slider->SetFillRect(fillObject->GetComponent<engine::RectTransform>());
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  // Starts the bar empty. The range is set first so the value lies within it, and no change
  // listener is told.
  slider->SetValueWithoutNotify(min);
  return slider;
}

}  // namespace game
