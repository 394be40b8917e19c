#pragma once
// An analytics event logged before the service was ready, waiting in the queue.
#include <any>
#include <string>

#include "sdk/analytics/event_param_type.h"

namespace zunbo {

struct FirebaseEventData {
  std::string Name;
  std::string ParameterName;
  /// The value: std::int32_t, std::int64_t, double or std::string by ParamType; empty for
  /// None, or a std::vector<platform::AnalyticsParameter> for an event with several parameters.
  std::any ParameterValue;
  EventParamType ParamType = EventParamType::None;
};

}  // namespace zunbo
