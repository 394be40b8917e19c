#include "render/element_painter.h"

#include <cmath>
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
#include "render/sprite_palette.h"

namespace render {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kBarTrack{0.1f, 0.1f, 0.12f, 0.9f};
constexpr engine::Color kBarFill{0.35f, 0.85f, 0.35f, 1};
/// Shown in place of an inline sprite tag.
constexpr const char* kSpriteDot = "\u25CF";

// A base's second picture: the plain banner next to its building, under a "HomeLayer_Age" object.
bool IsBasePennant(const engine::RectTransform& element) {
  const engine::GameObject* parent = element.gameObject()->Parent();
  return element.gameObject()->Name() == "Layer2" && parent != nullptr && parent->Name().rfind("HomeLayer_Age", 0) == 0;
}

// The colour of the base's banner, the side it belongs to.
engine::Color BaseSideColour(const engine::RectTransform& element) {
  const engine::GameObject* parent = element.gameObject()->Parent();
  if (parent != nullptr)
    for (const engine::Transform* child : parent->transform()->Children())
      if (child->gameObject()->Name() == "Layer2")
        if (const auto* banner = child->gameObject()->GetComponent<engine::Image>()) return banner->GetColor();
  return element.transform()->Position().x <= 0 ? engine::Color{0.35f, 0.6f, 1.0f, 1}
                                                : engine::Color{1.0f, 0.38f, 0.32f, 1};
}

}  // namespace

std::string ElementPainter::LabelOf(const engine::Text& text) {
  const std::string& s = text.GetText();
  if (!text.RichText()) return s;
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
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
  if (!(rect.width > 0.01f) || !(rect.height > 0.01f)) return;
  const std::optional<engine::Rect> clip = engine::RectMask2D::ClipOf(element);
  if (clip) {
    const engine::Rect area = camera.ToPixel(*clip);
    const SDL_Rect pixels{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                          static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height))};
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
  if (sprite.rfind("home_", 0) == 0) {
    if (const int age = art::AgeLook::AgeOfSprite(sprite); age > 0) {
      // The base on the left of the lane faces right, toward the middle.
      const float facing = element.transform()->Position().x <= 0 ? 1.0f : -1.0f;
      bases_.Draw(rect, {age, facing, BaseSideColour(element), flash, image.Alpha()});
      return true;
    }
  }
  if (sprite.empty() && IsBasePennant(element)) {
    const float facing = element.transform()->Position().x <= 0 ? 1.0f : -1.0f;
    bases_.DrawPennant(rect, flash ? engine::Color::White() : image.GetColor(), facing, engine::Time::GameTime());
    return true;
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
  if (image->GetMaterial() == engine::Material::FlatWhite) color = engine::Color::White().WithAlpha(image->Alpha());
  if (const auto* button = element.GetComponent<engine::Button>(); button && !button->Interactable())
    color = SpritePalette::Mix(color, kGrey.WithAlpha(color.a), kDisabledGrey);
  painter_.FillRect(rect, color);
  // A named sprite gets a darker rim, so pictures read apart from plain panels.
  if (!image->Sprite().empty() && rect.width >= 8 && rect.height >= 8) {
    const engine::Color rim{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
    painter_.OutlineRect(rect, std::max(1.0f, std::min(rect.width, rect.height) * 0.04f), rim);
  }
}

void ElementPainter::DrawBareSlider(const engine::RectTransform& element, const engine::Rect& rect) {
  const auto* slider = element.GetComponent<engine::Slider>();
  if (slider == nullptr || !slider->Enabled() || slider->FillRect() != nullptr) return;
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
  at.pixelsPerUnit = std::min(rect.height * 0.85f, rect.width * 1.4f);
  at.facing = scaleX < 0 ? 1.0f : -1.0f;
  figures_.Draw(*graphic->skeleton(), at, material);
}

void ElementPainter::DrawText(const engine::RectTransform& element, const engine::Rect& rect, const Camera& camera) {
  const auto* text = element.GetComponent<engine::Text>();
  if (text == nullptr || !text->Enabled() || text->GetText().empty()) return;
  const int size = static_cast<int>(std::lround(text->FontSize() * camera.ScaleY()));
  const float scale = std::fabs(element.transform()->LossyScale().y);
  text_.Draw(LabelOf(*text), size, scale, rect, text->GetColor());
}

}  // namespace render
