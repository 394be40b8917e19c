#pragma once

#include <ostream>
#include <string>

// Readable names for parameterised tests. GoogleTest lists a parameter it cannot print as its raw
// bytes, which differ from run to run; a case type with a `name` member, or a `Name()` that spells
// out its values, gets both its test name and its listing from that name.
namespace support {

/// The name of a case: its `name` member, or what its `Name()` says.
template <class Case>
std::string NameOf(const Case& c) {
  if constexpr (requires { c.Name(); }) {
    return c.Name();
  } else {
    return std::string(c.name);
  }
}

/// Name generator for INSTANTIATE_TEST_SUITE_P.
inline constexpr auto CaseName = [](const auto& test) { return NameOf(test.param); };

/// Prints a case as its name (found by GoogleTest through PrintTo overloads that call this).
template <class Case>
void PrintCaseName(const Case& c, std::ostream* out) {
  *out << NameOf(c);
}

/// A number as name text: digits, with "p" for the decimal point and "m" for a minus sign
/// ("1p25", "m6"), since test names allow letters, digits and underscores only.
inline std::string NumberName(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  for (char& ch : text) {
    if (ch == '.') ch = 'p';
    if (ch == '-') ch = 'm';
  }
  return text;
}

}  // namespace support
