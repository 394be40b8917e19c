#pragma once
// A UI text label: a string drawn in a colour, plain or rich. Rich text may carry markup tags,
// among them the inline icon tag `<sprite=N>`, which stays in the string for the renderer.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace engine {

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  /// Replaces the displayed string.
  void SetText(std::string text) { text_ = std::move(text); }
  /// The displayed string, tags included.
  [[nodiscard]] const std::string& GetText() const { return text_; }
  /// Short name of GetText().
  [[nodiscard]] const std::string& text() const { return text_; }

  [[nodiscard]] const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  /// Alpha of the colour, for fades.
  [[nodiscard]] float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  /// Whether markup tags are interpreted (rich) or drawn literally (plain).
  [[nodiscard]] bool RichText() const { return rich_; }
  void SetRichText(bool rich) { rich_ = rich; }

  /// Font size in points, a hint for the renderer.
  [[nodiscard]] float FontSize() const { return font_size_; }
  void SetFontSize(float size) { font_size_ = size; }

  /// Indices N of the `<sprite=N>` tags in the text, in order of appearance (empty for plain text).
  [[nodiscard]] std::vector<int> SpriteIndices() const;
  /// The text with markup tags removed (the visible characters); plain text is returned as is.
  [[nodiscard]] std::string VisibleText() const;

  /// Indices of the `<sprite=N>` tags in any string.
  [[nodiscard]] static std::vector<int> ParseSpriteIndices(const std::string& text);

 private:
  std::string text_;
  Color color_ = Color::White();
  bool rich_ = true;
  float font_size_ = 24;
};

}  // namespace engine
