#pragma once
// The analytics vendor service as the SDK uses it: a start-up dependency check, a default
// app, and events with typed parameters.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "platform/analytics/analytics_dependency_status.h"
#include "platform/analytics/analytics_parameter.h"

namespace platform {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  /// Checks (and repairs where it can) what the service needs; completes with the status.
  [[nodiscard]] virtual engine::Task<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync() = 0;
  /// Whether the default app exists (only meaningful after an Available status).
  [[nodiscard]] virtual bool HasDefaultApp() const = 0;
  /// Reports one event with its parameters (none, one, or several).
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
