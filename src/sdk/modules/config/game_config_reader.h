#pragma once
// Reading the remote game configuration (the profile's "gameConfig" object): one setting by key
// as a given type, or the whole object as a record. Settings sometimes arrive as text ("1.5") and
// are read as their number; a value outside the type's range, or one that cannot be converted,
// reads as the type's default and the failure is logged.
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "engine/base/json.h"
#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {

class GameConfigReader {
 public:
  /// gameConfig[key] as T; T's default when absent or not convertible (logged).
  template <class T>
  [[nodiscard]] static T Get(const engine::Json& gameConfig, const std::string& key);
  /// The whole object converted to T by member names (T needs from_json); T's default on
  /// failure (logged).
  template <class T>
  [[nodiscard]] static T ToObject(const engine::Json& gameConfig);

 private:
  /// Logs "ZunboUser.<what>: <error>", the profile's log prefix.
  static void LogError(const std::string& what, const std::string& error);
};

namespace detail {
/// Parses decimal or floating text (the whole of it) into an arithmetic T; nothing when it
/// is not a number of that type.
template <class T>
std::optional<T> ParseConfigText(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}
}  // namespace detail

template <class T>
T GameConfigReader::Get(const engine::Json& gameConfig, const std::string& key) {
  if (!gameConfig.is_object()) return T{};
  auto it = gameConfig.find(key);
  if (it == gameConfig.end()) return T{};
  try {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      // Remote settings sometimes arrive as text ("1.5"); read them as their number.
      if (it->is_string()) {
        if (auto parsed = detail::ParseConfigText<T>(it->template get<std::string>())) return *parsed;
        LogError("GetConfig(" + key + ")", "\"" + it->template get<std::string>() + "\" is not a number");
        return T{};
      }
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      // A float setting read as an integer drops its fraction; one outside T's range is refused.
      if (it->is_number()) {
        if (auto value = JsonValueReader::ToIntegral<T>(*it, JsonValueReader::Fraction::DropTowardZero)) return *value;
        LogError("GetConfig(" + key + ")", it->dump() + " is outside the range of the setting's type");
        return T{};
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      if (it->is_number()) {
        if (auto value = JsonValueReader::ToFloating<T>(*it)) return *value;
        LogError("GetConfig(" + key + ")", it->dump() + " is outside the range of the setting's type");
        return T{};
      }
    }
    return it->template get<T>();
  } catch (const std::exception& e) {
    LogError("GetConfig(" + key + ")", e.what());
    return T{};
  }
}

template <class T>
T GameConfigReader::ToObject(const engine::Json& gameConfig) {
  try {
    return gameConfig.template get<T>();
  } catch (const std::exception& e) {
    LogError("ParseGameConfigToObject", e.what());
    return T{};
  }
}

}  // namespace zunbo
