#pragma once
// Stateless text, number, interface-size and search helpers shared by the screens and the battle.
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <utility>

namespace engine {
class RectTransform;
}

namespace game {

/// Short money texts, Roman numerals, text checks, the process-wide model identifier counter,
/// interface rectangle sizes, sprite lookup and a first-match search.
class Helper {
 public:
  Helper() = delete;

  /// Returns the next model identifier and advances the counter (0, 1, 2, ... over the process).
  static int GetUID();

  /// Roman numeral of `number`, 1 to 3999; throws `ArgumentOutOfRangeException` ("number") otherwise.
  [[nodiscard]] static std::string ToRoman(int number);

  /// Whole-number abbreviation: 1999 -> "1k", 2500000 -> "2m"; below 1000 the plain digits.
  template <std::integral T>
  requires(!std::same_as<T, bool>) [[nodiscard]] static std::string ToAbbreviateNumber(T number) {
    return AbbreviateWhole(static_cast<std::int64_t>(number));
  }
  /// Fractional abbreviation with at most two decimals, rounded half away from zero: 1234 ->
  /// "1.23k", 1125 -> "1.13k"; below 1000 the
  /// shortest text that reads back as the same value (0.5 -> "0.5"). Always uses '.'.
  [[nodiscard]] static std::string ToAbbreviateNumber(double number);
  /// As the double form; a float prints its own shortest text (0.1f -> "0.1").
  [[nodiscard]] static std::string ToAbbreviateNumber(float number);

  /// True for an absent or empty text.
  [[nodiscard]] static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
  [[nodiscard]] static bool IsNullOrEmpty(const std::string& str) { return str.empty(); }
  [[nodiscard]] static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

  /// The image asset of the sprite table's row named `str`, or nothing (also without a table).
  [[nodiscard]] static std::optional<std::string> GetSpriteFromString(const std::string& str);

  /// Sets the rectangle's width, keeping its height (and its anchors). A null rectangle is ignored.
  static void SetWidth(engine::RectTransform* rectTransform, float width);
  /// Sets the rectangle's height, keeping its width (and its anchors). A null rectangle is ignored.
  static void SetHeight(engine::RectTransform* rectTransform, float height);
  /// The rectangle's width (0 for a null rectangle).
  [[nodiscard]] static float GetWidth(const engine::RectTransform* rectTransform);
  /// The rectangle's height (0 for a null rectangle).
  [[nodiscard]] static float GetHeight(const engine::RectTransform* rectTransform);

  /// The first element of `array` for which `predicate` holds, or the default of the element type.
  template <std::ranges::input_range Range, class Predicate>
  [[nodiscard]] static std::ranges::range_value_t<Range> Find(const Range& array, Predicate&& predicate) {
    for (const auto& element : array) {
      if (predicate(element)) return element;
    }
    return std::ranges::range_value_t<Range>{};
  }

 private:
  static std::string AbbreviateWhole(std::int64_t number);
  static std::string AbbreviateFraction(double number, const std::string& plainText, int significant);
};

}  // namespace game
