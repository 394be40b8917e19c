/*
 * Renders a parameter as name=value, marking the value so that its type stays visible: 5 is
 * 32-bit, 5L is 64-bit.
 */
#include "platform/analytics/analytics_parameter.h"

#include <charconv>

#include "engine/base/json.h"

namespace platform {

std::string AnalyticsParameter::ToString() const {
  struct Visitor {
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(double v) const {
      char text[32];
      auto end = std::to_chars(text, text + sizeof text, v).ptr;
      std::string out(text, end);
      // The shortest form of 3.0 is "3", so ".0" is added; a point, an exponent, or the n in inf
      // and nan prevents that.
      if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
      return out;
    }
    std::string operator()(const std::string& v) const { return engine::Json(v).dump(); }
  };
  return name + "=" + std::visit(Visitor{}, value);
}

}  // namespace platform
