/*
 * Converts JSON values to C++ numbers, booleans and strings in two layers. The conversions answer
 * nothing when a value does not fit. The by-name readers fetch through Member, turn a null pointer
 * into the default and turn a failed conversion into an exception. ToInt narrows what ToInt64
 * accepts, so both take the same kinds of input. No state is kept, so calls need no order.
 */
#include "sdk/modules/helper/json_value_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zunbo {
namespace {

// The whole trimmed text must be one number: " +42 " gives 42, while "42.0" and "4 2" give nothing
// because parsing stops before the end. "9223372036854775808" is one past the 64-bit maximum, so
// from_chars reports an error and the result is nothing.
std::optional<std::int64_t> ParseDecimal(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // from_chars accepts a minus sign but no plus sign, so a leading plus has to go first.
  if (text.front() == '+') text.erase(0, 1);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

[[noreturn]] void Unreadable(const char* name, const char* what, const engine::Json& value) {
  throw std::invalid_argument(std::string("member \"") + name + "\" is not " + what + ": " + value.dump());
}

}  // namespace

std::optional<std::int64_t> JsonValueReader::ToInt64(const engine::Json& value, Fraction fraction) {
  // is_number_integer is also true for unsigned values, so this case must come first; otherwise a
  // value above 2^63-1 would come out negative.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // -2^63 is exact as a double; 2^63 is the first value past the range.
    constexpr double kLimit = 9223372036854775808.0;
    // This test has to precede the cast below, because converting NaN or an out-of-range double to
    // an integer is undefined behavior.
    if (!std::isfinite(d) || d < -kLimit || d >= kLimit) return std::nullopt;
    if (fraction == Fraction::Refuse && d != std::trunc(d)) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  if (value.is_string()) return ParseDecimal(value.get<std::string>());
  return std::nullopt;
}

std::optional<int> JsonValueReader::ToInt(const engine::Json& value) { return ToIntegral<int>(value); }

std::optional<bool> JsonValueReader::ToBool(const engine::Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Numbers are read more strictly than in ToInt: 2, the float 1.0 and the text "1" all give
  // nothing.
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v == 0 || v == 1) return v == 1;
    return std::nullopt;
  }
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return std::nullopt;
}

// The result points into `object`, so it must not outlive it. A value that is not an object counts
// as having no members.
const engine::Json* JsonValueReader::Member(const engine::Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

int JsonValueReader::Int(const engine::Json& object, const char* name) {
  const engine::Json* member = Member(object, name);
  if (!member) return 0;
  auto value = ToInt(*member);
  // A second, wider conversion picks the message: 3000000000 fails ToInt but passes ToInt64, so it
  // is reported as out of range, while 2.5 fails both and is reported as not an integer.
  if (!value && ToInt64(*member)) {
    throw std::invalid_argument(std::string("member \"") + name +
                                "\" is outside the int range (-2147483648 to 2147483647): " + member->dump());
  }
  if (!value) Unreadable(name, "an integer", *member);
  return *value;
}

bool JsonValueReader::Bool(const engine::Json& object, const char* name) {
  const engine::Json* member = Member(object, name);
  if (!member) return false;
  auto value = ToBool(*member);
  if (!value) Unreadable(name, "a boolean", *member);
  return *value;
}

std::optional<std::string> JsonValueReader::OptionalString(const engine::Json& object, const char* name) {
  const engine::Json* member = Member(object, name);
  if (!member) return std::nullopt;
  if (member->is_string()) return member->get<std::string>();
  if (member->is_number() || member->is_boolean()) return member->dump();
  Unreadable(name, "a string", *member);
}

std::string JsonValueReader::String(const engine::Json& object, const char* name) {
  return OptionalString(object, name).value_or("");
}

}  // namespace zunbo
