#pragma once
// Stateless text and number helpers shared by the screens and the battle.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// Short money texts, Roman numerals, text checks and the process-wide model identifier counter.
class Helper {
 public:
  Helper() = delete;

  /// Returns the next model identifier and advances the counter (0, 1, 2, ... over the process).
  static int GetUID();

  /// Roman numeral of `number`, 1 to 3999; throws `ArgumentOutOfRangeException` ("number") otherwise.
  [[nodiscard]] static std::string ToRoman(int number);

  /// Whole-number abbreviation: 1999 -> "1k", 2500000 -> "2m"; below 1000 the plain digits.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  [[nodiscard]] static std::string ToAbbreviateNumber(T number) {
    return AbbreviateWhole(static_cast<std::int64_t>(number));
  }
  /// Fractional abbreviation with at most two decimals: 1234 -> "1.23k"; below 1000 the
  /// shortest text that reads back as the same value (0.5 -> "0.5"). Always uses '.'.
  [[nodiscard]] static std::string ToAbbreviateNumber(double number);
  /// As the double form; a float prints its own shortest text (0.1f -> "0.1").
  [[nodiscard]] static std::string ToAbbreviateNumber(float number);

  /// True for an absent or empty text.
  [[nodiscard]] static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
  [[nodiscard]] static bool IsNullOrEmpty(const std::string& str) { return str.empty(); }
  [[nodiscard]] static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

 private:
  static std::string AbbreviateWhole(std::int64_t number);
  static std::string AbbreviateFraction(double number, const std::string& plainText);
};

}  // namespace game
