#include "game/common/helper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/ui/rect_transform.h"
#include "game/common/argument_out_of_range_exception.h"
#include "game/masterdata/sprite_data.h"

namespace game {
namespace {

std::uint32_t uid = 0;

struct RomanPart {
  int value;
  const char* text;
};

constexpr std::array<RomanPart, 13> romanMap{{{1000, "M"},
                                              {900, "CM"},
                                              {500, "D"},
                                              {400, "CD"},
                                              {100, "C"},
                                              {90, "XC"},
                                              {50, "L"},
                                              {40, "XL"},
                                              {10, "X"},
                                              {9, "IX"},
                                              {5, "V"},
                                              {4, "IV"},
                                              {1, "I"}}};

// Significant decimal digits a custom number format works with, per floating type.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

struct Magnitude {
  std::int64_t limit;
  char suffix;
};

// Largest first: the first limit the number reaches picks the letter.
constexpr std::array<Magnitude, 3> magnitudes{{{1'000'000'000, 'b'}, {1'000'000, 'm'}, {1'000, 'k'}}};

// Text of a value in fixed notation, never in the locale's form. Without a precision it is the
// shortest text that reads back as the same value.
template <class F>
std::string FixedText(F value, std::optional<int> precision = std::nullopt) {
  std::array<char, 512> buf{};
  auto result = precision
                    ? std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, *precision)
                    : std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  return std::string(buf.data(), result.ptr);
}

// Cuts a string of decimal digits to its first `keep` and rounds half up on the first digit cut;
// a carry that runs off the front adds a leading 1 and moves the point (`point`) one right.
void RoundDigits(std::string& digits, std::size_t keep, int& point) {
  if (keep >= digits.size()) return;
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  for (std::size_t i = keep; up && i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      ++point;
    }
  }
}

// The "0.##" form: at most two decimals, trailing zeros and a bare point dropped. As the
// platform's custom number formats do, the value is first taken to `significant` decimal digits
// (15 for doubles, 7 for floats) and then rounded half away from zero on those digits, so 1.125
// gives "1.13" and 1.005 gives "1.01" although neither is exact in binary.
std::string UpToTwoDecimals(double value, int significant) {
  if (!std::isfinite(value)) return FixedText(value);
  std::array<char, 64> buf{};
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  const std::string_view sci(buf.data(), static_cast<std::size_t>(result.ptr - buf.data()));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

  // digits[0, point) is the whole part.
  int point = exponent + 1;
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - point), '0');
    point = 1;
  }
  if (static_cast<std::size_t>(point) > digits.size())
    digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
  RoundDigits(digits, static_cast<std::size_t>(point) + 2, point);
  std::string whole = digits.substr(0, static_cast<std::size_t>(point));
  std::string fraction = digits.substr(static_cast<std::size_t>(point));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = fraction.empty() ? whole : whole + "." + fraction;
  if (value < 0 && text != "0") text.insert(0, 1, '-');
  return text;
}

}  // namespace

int Helper::GetUID() { return static_cast<int>(uid++); }

std::string Helper::ToRoman(int number) {
  if (number < 1 || number > 3999) {
    throw ArgumentOutOfRangeException("number", "Value must be in the range 1 - 3999.");
  }
  std::string text;
  for (const auto& part : romanMap) {
    while (number >= part.value) {
      text += part.text;
      number -= part.value;
    }
  }
  return text;
}

std::string Helper::AbbreviateWhole(std::int64_t number) {
  for (const auto& m : magnitudes) {
    if (number >= m.limit) return std::to_string(number / m.limit) + m.suffix;
  }
  return std::to_string(number);
}

std::string Helper::AbbreviateFraction(double number, const std::string& plainText, int significant) {
  if (std::isfinite(number)) {
    for (const auto& m : magnitudes) {
      const auto limit = static_cast<double>(m.limit);
      if (number >= limit) return UpToTwoDecimals(number / limit, significant) + m.suffix;
    }
  }
  return plainText;
}

std::string Helper::ToAbbreviateNumber(double number) {
  return AbbreviateFraction(number, FixedText(number), kDoubleDigits);
}

std::optional<std::string> Helper::GetSpriteFromString(const std::string& str) { return SpriteData::GetSprite(str); }

void Helper::SetWidth(engine::RectTransform* rectTransform, float width) {
  if (rectTransform != nullptr) rectTransform->SetWidth(width);
}

void Helper::SetHeight(engine::RectTransform* rectTransform, float height) {
  if (rectTransform != nullptr) rectTransform->SetHeight(height);
}

float Helper::GetWidth(const engine::RectTransform* rectTransform) {
  return rectTransform != nullptr ? rectTransform->Width() : 0.0f;
}

float Helper::GetHeight(const engine::RectTransform* rectTransform) {
  return rectTransform != nullptr ? rectTransform->Height() : 0.0f;
}

std::string Helper::ToAbbreviateNumber(float number) {
  return AbbreviateFraction(static_cast<double>(number), FixedText(number), kFloatDigits);
}

}  // namespace game
