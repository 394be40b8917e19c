#include "game/common/helper.h"

#include <array>
#include <charconv>
#include <cmath>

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
  auto result = precision ? std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed,
                                          *precision)
                          : std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  return std::string(buf.data(), result.ptr);
}

// The "0.##" form: at most two decimals, trailing zeros and a bare point dropped.
std::string UpToTwoDecimals(double value) {
  std::string text = FixedText(value, 2);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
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

std::string Helper::AbbreviateFraction(double number, const std::string& plainText) {
  if (std::isfinite(number)) {
    for (const auto& m : magnitudes) {
      const auto limit = static_cast<double>(m.limit);
      if (number >= limit) return UpToTwoDecimals(number / limit) + m.suffix;
    }
  }
  return plainText;
}

std::string Helper::ToAbbreviateNumber(double number) { return AbbreviateFraction(number, FixedText(number)); }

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
  return AbbreviateFraction(static_cast<double>(number), FixedText(number));
}

}  // namespace game
