#pragma once
// One typed parameter of an analytics event.
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct AnalyticsParameter {
  using Value = std::variant<std::int32_t, std::int64_t, double, std::string>;

  std::string name;
  Value value;

  /// "name=value": strings quoted, integers plain, doubles in their shortest form.
  [[nodiscard]] std::string ToString() const;
  bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace platform
