/*
 * Checks the text and number helpers: running identifiers, Roman numerals, short forms of large
 * numbers and the test for empty text. Most tests walk a table of inputs and expected texts, with
 * the input attached to each failure. The short form has two families, chosen by the argument's
 * type: integers drop the remainder, while floating-point values keep up to two rounded decimals.
 */
#include "game/common/helper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <string>

#include "game/common/argument_out_of_range_exception.h"

namespace game {
namespace {

TEST(Helper, GetUIDReturnsConsecutiveValues) {
  // The counter is shared by the whole program, so its first value is taken as given and just the
  // steps are checked.
  const int first = Helper::GetUID();
  EXPECT_EQ(Helper::GetUID(), first + 1);
  EXPECT_EQ(Helper::GetUID(), first + 2);
}

TEST(Helper, ToRomanWritesTheLargestPartsFirst) {
  // The subtractive pairs count as parts of their own: 1994 is split into 1000, 900, 90 and 4,
  // giving M, CM, XC and IV.
  const struct {
    int number;
    const char* text;
  } cases[] = {{1, "I"},   {4, "IV"},   {9, "IX"},         {14, "XIV"},      {40, "XL"},
               {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3999, "MMMCMXCIX"}};
  for (const auto& c : cases) EXPECT_EQ(Helper::ToRoman(c.number), c.text) << c.number;
}

TEST(Helper, ToRomanRejectsNumbersOutsideOneTo3999) {
  // 0 and 4000 are the nearest values outside the range on either side.
  for (int number : {0, -1, 4000}) {
    try {
      (void)Helper::ToRoman(number);
      // Reached when no exception was thrown; the remaining numbers are still tried.
      ADD_FAILURE() << "no error for " << number;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "number");
      EXPECT_STREQ(e.what(), "Value must be in the range 1 - 3999.");
    }
  }
}

TEST(Helper, WholeAbbreviationDropsTheRemainder) {
  // The quotient is cut, not rounded: 1999 / 1000 gives 1, and 999'999 stays "999k" instead of
  // becoming "1m". Negative numbers are below the first threshold and are printed in full.
  const struct {
    std::int64_t number;
    const char* text;
  } cases[] = {
      {0, "0"},          {999, "999"},      {1000, "1k"},          {1999, "1k"},          {999'999, "999k"},
      {1'000'000, "1m"}, {2'500'000, "2m"}, {999'999'999, "999m"}, {1'000'000'000, "1b"}, {12'345'678'901, "12b"},
      {-5000, "-5000"},  {-1, "-1"}};
  for (const auto& c : cases) EXPECT_EQ(Helper::ToAbbreviateNumber(c.number), c.text) << c.number;
}

TEST(Helper, WholeAbbreviationAcceptsEveryIntegerType) {
  // The literals have the types int, short and unsigned, and each must reach the integer form; the
  // floating-point form would print 1500 as "1.5k".
  EXPECT_EQ(Helper::ToAbbreviateNumber(1500), "1k");
  EXPECT_EQ(Helper::ToAbbreviateNumber(static_cast<short>(999)), "999");
  EXPECT_EQ(Helper::ToAbbreviateNumber(3'000'000u), "3m");
}

TEST(Helper, FractionalAbbreviationKeepsAtMostTwoDecimals) {
  // Trailing zeros are dropped after rounding: 1.234 becomes "1.23", while 1.999 rounds to 2.00
  // and prints as "2k". The integer form would give "1k" for that last number.
  const struct {
    double number;
    const char* text;
  } cases[] = {{1500.0, "1.5k"},           {2000.0, "2k"},  {1234.0, "1.23k"}, {1999.0, "2k"}, {2'500'000.0, "2.5m"},
               {1'250'000'000.0, "1.25b"}, {999.0, "999"},  {0.5, "0.5"},      {0.25, "0.25"}, {0.0, "0"},
               {-5000.0, "-5000"},         {-0.75, "-0.75"}};
  for (const auto& c : cases) EXPECT_EQ(Helper::ToAbbreviateNumber(c.number), c.text) << c.number;
}

// Halves of the last kept decimal round up, also where the quotient is not exact in binary
// (1.005 is stored as 1.00499...), as the platform's "0.##" number format does.
TEST(Helper, FractionalAbbreviationRoundsHalvesAwayFromZero) {
  // The unit is chosen before rounding: 999'995 is divided by 1000, and 999.995 rounds to 1000, so
  // the result is "1000k" and not "1m". Above a billion there is no larger unit, hence "1000.01b".
  const struct {
    double number;
    const char* text;
  } cases[] = {{1125.0, "1.13k"}, {1005.0, "1.01k"},    {1375.0, "1.38k"},   {1124.0, "1.12k"},
               {9995.0, "10k"},   {999'995.0, "1000k"}, {1'999'999.0, "2m"}, {1'000'005'000'000.0, "1000.01b"}};
  for (const auto& c : cases) EXPECT_EQ(Helper::ToAbbreviateNumber(c.number), c.text) << c.number;
  EXPECT_EQ(Helper::ToAbbreviateNumber(1125.0f), "1.13k");
}

TEST(Helper, FractionalAbbreviationOfAFloatPrintsTheFloatsOwnDigits) {
  EXPECT_EQ(Helper::ToAbbreviateNumber(0.1f), "0.1");
  EXPECT_EQ(Helper::ToAbbreviateNumber(0.3f), "0.3");
  EXPECT_EQ(Helper::ToAbbreviateNumber(1500.0f), "1.5k");
}

// A locale whose decimal separator is a comma, as in much of Europe.
struct CommaDecimal : std::numpunct<char> {
  // Overrides just the decimal separator; the rest of the classic number format stays.
  char do_decimal_point() const override { return ','; }
};

TEST(Helper, FractionalAbbreviationUsesAPointWhateverTheLocale) {
  // The new locale owns the facet and deletes it, so the raw new needs no matching delete. The
  // call returns the previous global locale.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string k = Helper::ToAbbreviateNumber(1500.0);
  const std::string plain = Helper::ToAbbreviateNumber(0.5);
  // The locale is restored before the checks, so that the later tests and the failure output do
  // not run with a comma.
  std::locale::global(saved);
  EXPECT_EQ(k, "1.5k");
  EXPECT_EQ(plain, "0.5");
}

TEST(Helper, IsNullOrEmptyIsTrueForAbsentAndEmptyTexts) {
  // The cast selects the C string form, since a bare nullptr names no overload by itself.
  EXPECT_TRUE(Helper::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(Helper::IsNullOrEmpty(""));
  EXPECT_TRUE(Helper::IsNullOrEmpty(std::string()));
  EXPECT_TRUE(Helper::IsNullOrEmpty(std::optional<std::string>()));
  EXPECT_TRUE(Helper::IsNullOrEmpty(std::optional<std::string>("")));
  // A blank counts as text; nothing is trimmed.
  EXPECT_FALSE(Helper::IsNullOrEmpty(" "));
  EXPECT_FALSE(Helper::IsNullOrEmpty(std::string("a")));
  EXPECT_FALSE(Helper::IsNullOrEmpty(std::optional<std::string>("a")));
}

}  // namespace
}  // namespace game
