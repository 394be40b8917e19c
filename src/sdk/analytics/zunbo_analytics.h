#pragma once
// The SDK's analytics logger (held by the facade as `Analytics`). Events logged before the
// analytics service is ready wait in ZunboFireBaseInit's queue and are delivered, in order,
// once it is. Main thread only; it keeps no state of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics/analytics_parameter.h"

namespace zunbo {

class ZunboAnalytics {
 public:
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) const;
  void LogEvent(const std::string& name, const std::string& parameterName, const char* parameterValue) const {
    LogEvent(name, parameterName, std::string(parameterValue));
  }
  void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) const;
  void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t parameterValue) const;
  void LogEvent(const std::string& name, const std::string& parameterName, std::int32_t parameterValue) const;
  /// An event without parameters.
  void LogEvent(const std::string& name) const;
  /// An event with several parameters (queued like the others while the service is not ready).
  void LogEvent(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) const;

  /// "ad_revenue" with "value" = revenue / 1 000 000, "currency", "ad_platform" = "AdMob" and
  /// "ad_type"; then logs "Logged ad revenue:{revenue} === {value} == {currency} of {ad_type}".
  void LogEventAdRevenue(std::int64_t revenue, const std::string& currency, const std::string& ad_type) const;
};

}  // namespace zunbo
