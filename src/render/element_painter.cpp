/*
 * Turns one element into pixels in four layers, each over the last: image, fill-less slider bar,
 * skeleton figure, text. An image is offered first to the art painters, then, if it names no
 * sprite, to the button, popup and progress bar looks, and what both refuse becomes a coloured
 * rectangle. These steps report by bool whether they drew, and the caller falls back on false, so
 * they must not return false after drawing. The scene is read afresh on each call; the renderer's
 * clip rectangle is state shared with whatever is drawn next, so it is reset at the end.
 */
#include "render/element_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "render/art/age_look.h"
#include "render/art/button_press.h"
#include "render/sprite_palette.h"

namespace render {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kBarTrack{0.1f, 0.1f, 0.12f, 0.9f};
constexpr engine::Color kBarFill{0.35f, 0.85f, 0.35f, 1};
/// Output pixels from which a slider is drawn as a styled progress bar.
constexpr float kStyledBarHeight = 14;
/// Output pixel size from which labels cast a shadow.
constexpr int kShadowedTextSize = 60;
/// Shown in place of an inline sprite tag.
constexpr const char* kSpriteDot = "\u25CF";

// A base's second picture: the plain banner next to its building, under a "HomeLayer_Age" object.
bool IsBasePennant(const engine::RectTransform& element) {
  // Searching backwards from position 0 can match only at the start, so "HomeLayer_Age3" passes
  // and "OldHomeLayer_Age3" does not.
  const engine::GameObject* parent = element.gameObject()->Parent();
  return element.gameObject()->Name() == "Layer2" && parent != nullptr && parent->Name().rfind("HomeLayer_Age", 0) == 0;
}

// The colour of the base's banner, the side it belongs to.
engine::Color BaseSideColour(const engine::RectTransform& element) {
  // The first "Layer2" sibling that has an Image decides, so building and banner agree in colour.
  // Without one the side follows from the world position, and x = 0 counts as the left side.
  const engine::GameObject* parent = element.gameObject()->Parent();
  if (parent != nullptr)
    for (const engine::Transform* child : parent->transform()->Children())
      if (child->gameObject()->Name() == "Layer2")
        if (const auto* banner = child->gameObject()->GetComponent<engine::Image>()) return banner->GetColor();
  return element.transform()->Position().x <= 0 ? engine::Color{0.35f, 0.6f, 1.0f, 1}
                                                : engine::Color{1.0f, 0.38f, 0.32f, 1};
}

// Whether the object is a popup: a "Blur" backdrop and a "View" panel side by side under it.
bool IsPopup(const engine::GameObject* root) {
  if (root == nullptr) return false;
  bool blur = false, view = false;
  // Only direct children count, in either order; a "View" nested deeper does not make its ancestor
  // a popup.
  for (const engine::Transform* child : root->transform()->Children()) {
    blur = blur || child->gameObject()->Name() == "Blur";
    view = view || child->gameObject()->Name() == "View";
  }
  return blur && view;
}

// The currency icon a name or caption speaks of ("TxtGemAmount", "FREE GEMS"), or "".
std::string CurrencyIn(const std::string& words) {
  std::string lower(words);
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
  // non-ASCII text can have where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  // Substring tests in a fixed order: words naming both gems and coins give the gem icon.
  if (lower.find("gem") != std::string::npos) return "icon_gem";
  if (lower.find("meat") != std::string::npos) return "icon_meat";
  if (lower.find("coin") != std::string::npos) return "icon_coin";
  return "";
}

// The icon an inline sprite in a label stands for: the currency its element or the two above it
// are named after, else the one its button's caption names, the coin by default.
std::string InlineIconOf(const engine::RectTransform& element) {
  // Looks at the element, its parent and its grandparent, nearest first, so the closest name that
  // speaks of a currency wins over a more general one above it.
  const engine::GameObject* object = element.gameObject();
  for (int up = 0; object != nullptr && up < 3; ++up, object = object->Parent())
    if (std::string icon = CurrencyIn(object->Name()); !icon.empty()) return icon;
  // The names said nothing, so the texts under the same parent are tried in child order, the
  // element's own among them.
  if (const engine::GameObject* parent = element.gameObject()->Parent())
    for (const engine::Transform* child : parent->transform()->Children())
      if (const auto* caption = child->gameObject()->GetComponent<engine::Text>())
        if (std::string icon = CurrencyIn(caption->GetText()); !icon.empty()) return icon;
  return "icon_coin";
}

}  // namespace

std::string ElementPainter::LabelOf(const engine::Text& text) {
  const std::string& s = text.GetText();
  if (!text.RichText()) return s;
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Everything from '<' to the next '>' is dropped, so "<sprite=1> 50" becomes the dot followed
    // by " 50". A '<' with no '>' after it is kept as an ordinary character.
    if (s[i] == '<') {
      if (const std::size_t close = s.find('>', i); close != std::string::npos) {
        if (s.compare(i + 1, 7, "sprite=") == 0) out += kSpriteDot;
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

void ElementPainter::Draw(const engine::RectTransform& element, const Camera& camera) {
  const engine::Rect rect = camera.ToPixel(element.ScreenRect());
  // Written as negated comparisons so that a NaN size is turned away too, along with zero and
  // negative ones.
  if (!(rect.width > 0.01f) || !(rect.height > 0.01f)) return;
  const std::optional<engine::Rect> clip = engine::RectMask2D::ClipOf(element);
  if (clip) {
    const engine::Rect area = camera.ToPixel(*clip);
    const SDL_Rect pixels{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                          static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height))};
    // Leaving here is fine without a reset, because the clip has not been set yet. Any return
    // added below this point would have to clear it.
    if (pixels.w <= 0 || pixels.h <= 0) return;
    SDL_RenderSetClipRect(painter_.Renderer(), &pixels);
  }
  DrawImage(element, rect);
  DrawBareSlider(element, rect);
  DrawGraphic(element, rect);
  DrawText(element, rect, camera);
  if (clip) SDL_RenderSetClipRect(painter_.Renderer(), nullptr);
}

bool ElementPainter::DrawArt(const engine::RectTransform& element, const engine::Image& image,
                             const engine::Rect& rect) {
  const std::string& sprite = image.Sprite();
  const bool flash = image.GetMaterial() == engine::Material::FlatWhite;
  if (sprite.empty()) {
    // An image without a sprite is art only when it is a pennant; buttons, panels and bars without
    // one go back to DrawImage.
    if (!IsBasePennant(element)) return false;
    const float facing = element.transform()->Position().x <= 0 ? 1.0f : -1.0f;
    bases_.DrawPennant(rect, flash ? engine::Color::White() : image.GetColor(), facing, engine::Time::GameTime());
    return true;
  }
  if (art::AgeLook::NameOf(sprite).rfind("home_", 0) == 0) {
    // A "home_" sprite with no positive age is not drawn as a base, but still gets its chance as
    // an icon below.
    if (const int age = art::AgeLook::AgeOfSprite(sprite); age > 0) {
      // The base on the left of the lane faces right, toward the middle.
      const float facing = element.transform()->Position().x <= 0 ? 1.0f : -1.0f;
      bases_.Draw(rect, {age, facing, BaseSideColour(element), flash, image.Alpha()});
      return true;
    }
  }
  const auto* button = element.GetComponent<engine::Button>();
  art::IconPainter::Style style;
  style.tint = image.GetColor();
  style.disabled = button != nullptr && !button->Interactable();
  style.flash = flash;
  style.degrees = element.transform()->Rotation();
  return icons_.Draw(sprite, rect, style);
}

void ElementPainter::DrawImage(const engine::RectTransform& element, const engine::Rect& rect) {
  const auto* image = element.GetComponent<engine::Image>();
  if (image == nullptr || !image->Enabled()) return;
  if (DrawArt(element, *image, rect)) return;
  engine::Color color = SpritePalette::Multiply(SpritePalette::ColorOf(image->Sprite()), image->GetColor());
  // The flash replaces the tint but keeps the image's alpha, so a half-faded image flashes
  // half-faded. It is set before DrawControl, which therefore receives the white as well.
  if (image->GetMaterial() == engine::Material::FlatWhite) color = engine::Color::White().WithAlpha(image->Alpha());
  if (image->Sprite().empty() && DrawControl(element, *image, rect, color)) return;
  // Reached only by buttons with a named sprite the icon painter did not draw; those without a
  // sprite were finished in DrawControl, which shows the disabled state itself.
  if (const auto* button = element.GetComponent<engine::Button>(); button && !button->Interactable())
    color = SpritePalette::Mix(color, kGrey.WithAlpha(color.a), kDisabledGrey);
  painter_.FillRect(rect, color);
  // A named sprite gets a darker rim, so pictures read apart from plain panels.
  if (!image->Sprite().empty() && rect.width >= 8 && rect.height >= 8) {
    const engine::Color rim{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
    painter_.OutlineRect(rect, std::max(1.0f, std::min(rect.width, rect.height) * 0.04f), rim);
  }
}

bool ElementPainter::DrawControl(const engine::RectTransform& element, const engine::Image& image,
                                 const engine::Rect& rect, const engine::Color& color) {
  if (const auto* button = element.GetComponent<engine::Button>()) {
    using State = art::ButtonPainter::State;
    // Disabled is tested first, so a button that stops being interactable while held looks
    // disabled, not pressed.
    const State state = !button->Interactable()                          ? State::Disabled
                        : art::ButtonPress::IsHeld(element.gameObject()) ? State::Pressed
                                                                         : State::Normal;
    buttons_.Draw(rect, color, state);
    return true;
  }
  // A popup: its dimmed backdrop and its panel.
  if (const std::string& name = element.gameObject()->Name(); name == "Blur" || name == "View") {
    if (IsPopup(element.gameObject()->Parent())) {
      if (name == "Blur") buttons_.Backdrop(rect, color);
      else buttons_.Panel(rect, color);
      return true;
    }
  }
  // Bars tall enough to read as bars (not the units' thin HP bars): the track, and its fill.
  if (rect.height < kStyledBarHeight) return false;
  if (const auto* slider = element.GetComponent<engine::Slider>(); slider && slider->FillRect() != nullptr) {
    buttons_.Track(rect, color);
    return true;
  }
  const engine::GameObject* parent = element.gameObject()->Parent();
  // The fill may sit directly under the slider or one level deeper. Comparing with FillRect keeps
  // other images inside the slider, such as a handle, from being drawn as the fill.
  for (int up = 0; parent != nullptr && up < 2; ++up, parent = parent->Parent())
    if (const auto* slider = parent->GetComponent<engine::Slider>(); slider && slider->FillRect() == &element) {
      buttons_.Fill(rect, color);
      return true;
    }
  (void)image;
  return false;
}

void ElementPainter::DrawBareSlider(const engine::RectTransform& element, const engine::Rect& rect) {
  const auto* slider = element.GetComponent<engine::Slider>();
  if (slider == nullptr || !slider->Enabled() || slider->FillRect() != nullptr) return;
  // An Image on the slider already serves as the track. The fill then grows from the left edge: a
  // 200 pixel rect at value 0.25 gets 50 pixels.
  if (element.GetComponent<engine::Image>() == nullptr) painter_.FillRect(rect, kBarTrack);
  painter_.FillRect({rect.x, rect.y, rect.width * slider->NormalizedValue(), rect.height}, kBarFill);
}

void ElementPainter::DrawGraphic(const engine::RectTransform& element, const engine::Rect& rect) {
  const auto* graphic = element.GetComponent<engine::SkeletonGraphic>();
  if (graphic == nullptr || !graphic->Enabled() || graphic->skeleton() == nullptr) return;
  engine::Material material = engine::Material::Default;
  if (const auto* renderer = element.GetComponent<engine::SkeletonRenderer>()) {
    if (!renderer->Enabled()) return;
    material = renderer->GetMaterial();
  }
  const float scaleX = element.transform()->LossyScale().x;
  FigurePainter::Placement at;
  at.feet = {rect.x + rect.width / 2, rect.y + rect.height * 0.95f};
  // The tighter side sets the size, so the figure keeps its proportions: a rect 100 wide and 200
  // high gives min(170, 140) = 140 pixels per unit, with the feet 190 below the top.
  at.pixelsPerUnit = std::min(rect.height * 0.85f, rect.width * 1.4f);
  // The sign is turned round: a negative horizontal scale gives facing 1, an unmirrored one gives
  // -1.
  at.facing = scaleX < 0 ? 1.0f : -1.0f;
  figures_.Draw(*graphic->skeleton(), at, material);
}

void ElementPainter::DrawText(const engine::RectTransform& element, const engine::Rect& rect, const Camera& camera) {
  const auto* text = element.GetComponent<engine::Text>();
  if (text == nullptr || !text->Enabled() || text->GetText().empty()) return;
  // The camera's scale goes into the font size, while the element's own scale is passed
  // separately. Font size 40 at camera scale 1.5 gives 60, just enough for a shadow whatever the
  // element's scale.
  const int size = static_cast<int>(std::lround(text->FontSize() * camera.ScaleY()));
  const float scale = std::fabs(element.transform()->LossyScale().y);
  const std::string label = LabelOf(*text);
  // Large labels get a soft drop shadow, so titles stay readable over any sky.
  if (size >= kShadowedTextSize && text->GetColor().a > 0.5f && label.find(kSpriteDot) == std::string::npos) {
    // At size 60 the shadow is 3 pixels off. Labels with a dot get none, as the shadow would show
    // a dot where DrawWithIcon puts the icon.
    const float drop = std::max(2.0f, static_cast<float>(size) * 0.05f);
    text_.Draw(label, size, scale, {rect.x + drop, rect.y + drop, rect.width, rect.height},
               engine::Color{0, 0, 0, 0.35f * text->GetColor().a});
  }
  if (text->RichText() && DrawWithIcon(element, label, size, scale, rect, text->GetColor())) return;
  text_.Draw(label, size, scale, rect, text->GetColor());
}

bool ElementPainter::DrawWithIcon(const engine::RectTransform& element, const std::string& label, int size, float scale,
                                  const engine::Rect& rect, const engine::Color& color) {
  const std::size_t dot = label.find(kSpriteDot);
  // Exactly one dot is handled; none or several leave the label to the plain drawing in DrawText.
  if (dot == std::string::npos || label.find(kSpriteDot, dot + 1) != std::string::npos) return false;
  // The gap: spaces about as wide as the text is tall.
  const engine::Vector2 space = text_.Measure(" ", size);
  if (space.x <= 0) return false;
  // Size 40 with spaces 10 wide needs 38 pixels, so 4 spaces make a gap of 40. The check above
  // keeps the division from meeting zero.
  const int spaces = std::max(1, static_cast<int>(std::ceil(static_cast<float>(size) * 0.95f / space.x)));
  const std::string before = label.substr(0, dot), after = label.substr(dot + std::strlen(kSpriteDot));
  const std::string spaced = before + std::string(static_cast<std::size_t>(spaces), ' ') + after;
  const float width = text_.Measure(spaced, size).x * scale;
  // Text wider than its rect is refused, except that a very narrow rect still allows twice the
  // text height.
  if (width <= 0 || width > std::max(rect.width, static_cast<float>(size) * 2 * scale)) return false;
  if (!text_.Draw(spaced, size, scale, rect, color)) return false;
  // Retraces the centring of the text to find where the gap starts. In the example the icon is 36
  // wide at scale 1, so it sits 2 pixels into the gap.
  const float left = rect.x + (rect.width - width) / 2 + text_.Measure(before, size).x * scale;
  const float gap = static_cast<float>(spaces) * space.x * scale;
  const float icon = static_cast<float>(size) * scale * 0.9f;
  art::IconPainter::Style style;
  // White keeps the icon's own colours, while the text's alpha lets both fade together.
  style.tint = engine::Color::White().WithAlpha(color.a);
  icons_.Draw(InlineIconOf(element), {left + (gap - icon) / 2, rect.y + (rect.height - icon) / 2, icon, icon}, style);
  return true;
}

}  // namespace render
