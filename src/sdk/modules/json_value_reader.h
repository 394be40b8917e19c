#pragma once
// Reading server JSON the forgiving way the server's answers need: a missing or null member
// reads as the type's default (0, false, empty), while a present member of the wrong kind is
// an error (std::invalid_argument naming the member).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json.h"

namespace zunbo {

class JsonValueReader {
 public:
  /// An int from an integer, a float with an integral value, or decimal text; nothing otherwise.
  [[nodiscard]] static std::optional<int> ToInt(const engine::Json& value);
  /// A 64-bit integer by the same rules.
  [[nodiscard]] static std::optional<std::int64_t> ToInt64(const engine::Json& value);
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
