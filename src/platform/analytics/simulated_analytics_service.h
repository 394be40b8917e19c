#pragma once
// An in-process stand-in for the analytics vendor: its start-up check reports a chosen
// status a configurable number of times before it reports Available, and every event is
// recorded with its typed parameters for tests and the command line.
#include <string>
#include <vector>

#include "platform/analytics/i_analytics_service.h"

namespace platform {

class SimulatedAnalyticsService final : public IAnalyticsService {
 public:
  /// One recorded event.
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    /// "name" or "name {p1=v1, p2=v2}".
    [[nodiscard]] std::string ToString() const;
  };

  /// Starts available at the first check unless told otherwise.
  SimulatedAnalyticsService() = default;
  /// The first `failedChecks` checks report `failure`; later ones report Available.
  explicit SimulatedAnalyticsService(int failedChecks,
                                     AnalyticsDependencyStatus failure = AnalyticsDependencyStatus::UnavailableMissing);

  engine::Task<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync() override;
  [[nodiscard]] bool HasDefaultApp() const override { return has_default_app_; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  /// Sets how many of the following checks fail, and with which status.
  void SetFailedChecks(int count, AnalyticsDependencyStatus failure = AnalyticsDependencyStatus::UnavailableMissing);
  /// Whether an Available service has a default app (true by default).
  void SetHasDefaultApp(bool has) { has_default_app_ = has; }
  /// Checks made so far.
  [[nodiscard]] int CheckCount() const { return checks_; }

  /// The events in the order they arrived.
  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  /// The recorded events named `name`.
  [[nodiscard]] std::vector<Event> EventsNamed(const std::string& name) const;
  void ClearEvents() { events_.clear(); }
  /// One line per event, for printing.
  [[nodiscard]] std::string Dump() const;

 private:
  int failed_checks_left_ = 0;
  AnalyticsDependencyStatus failure_ = AnalyticsDependencyStatus::UnavailableMissing;
  bool has_default_app_ = true;
  int checks_ = 0;
  std::vector<Event> events_;
};

}  // namespace platform
