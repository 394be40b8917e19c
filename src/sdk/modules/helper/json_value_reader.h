#pragma once
// Reading server JSON the forgiving way the server's answers need: a missing or null member
// reads as the type's default (0, false, empty), while a present member of the wrong kind is
// an error (std::invalid_argument naming the member). Every conversion of a JSON number into
// a C++ number goes through the checked helpers here: a value outside the target's range is
// refused, never wrapped or truncated into something else.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/json.h"

namespace zunbo {

class JsonValueReader {
 public:
  /// What becomes of a float with a fractional part on its way to an integer.
  enum class Fraction { Refuse, DropTowardZero };

  /// An int from an integer, a float with an integral value, or decimal text, inside the int
  /// range; nothing otherwise.
  [[nodiscard]] static std::optional<int> ToInt(const engine::Json& value);
  /// A 64-bit integer by the same rules; `fraction` says whether 2.5 is refused or read as 2.
  [[nodiscard]] static std::optional<std::int64_t> ToInt64(const engine::Json& value,
                                                           Fraction fraction = Fraction::Refuse);
  /// Any integral T (bool excluded) by the rules of ToInt64, inside T's range.
  template <class T>
  [[nodiscard]] static std::optional<T> ToIntegral(const engine::Json& value, Fraction fraction = Fraction::Refuse) {
    const auto wide = ToInt64(value, fraction);
    if (!wide || !std::in_range<T>(*wide)) return std::nullopt;
    return static_cast<T>(*wide);
  }
  /// A floating T from a finite JSON number inside T's range; nothing otherwise.
  template <class T>
  [[nodiscard]] static std::optional<T> ToFloating(const engine::Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())))
      return std::nullopt;
    return static_cast<T>(d);
  }
  /// A bool from true/false, 0/1 or the texts "true"/"false" (any case).
  [[nodiscard]] static std::optional<bool> ToBool(const engine::Json& value);

  /// Member `name` of `object` as an int; 0 when missing or null; throws when unreadable.
  [[nodiscard]] static int Int(const engine::Json& object, const char* name);
  [[nodiscard]] static bool Bool(const engine::Json& object, const char* name);
  /// A string member; numbers and booleans give their JSON text; empty when missing or null.
  [[nodiscard]] static std::string String(const engine::Json& object, const char* name);
  /// A string member, or nothing when it is missing or null.
  [[nodiscard]] static std::optional<std::string> OptionalString(const engine::Json& object, const char* name);
  /// The member itself, or nothing when missing or null.
  [[nodiscard]] static const engine::Json* Member(const engine::Json& object, const char* name);
};

}  // namespace zunbo
