/*
 * Plays the analytics service in memory: checks use up a set number of failures before reporting
 * Available, and events pile up in arrival order for lookup or printing. LogEvent records whatever
 * the checks have reported.
 */
#include "platform/analytics/simulated_analytics_service.h"

namespace platform {

std::string SimulatedAnalyticsService::Event::ToString() const {
  if (parameters.empty()) return name;
  std::string out = name + " {";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i) out += ", ";
    out += parameters[i].ToString();
  }
  return out + "}";
}

SimulatedAnalyticsService::SimulatedAnalyticsService(int failedChecks, AnalyticsDependencyStatus failure) {
  SetFailedChecks(failedChecks, failure);
}

// A negative count becomes 0, and Available given as the failure becomes UnavailableOther, so a
// check counted as failed never reports success.
void SimulatedAnalyticsService::SetFailedChecks(int count, AnalyticsDependencyStatus failure) {
  failed_checks_left_ = count < 0 ? 0 : count;
  failure_ = failure == AnalyticsDependencyStatus::Available ? AnalyticsDependencyStatus::UnavailableOther : failure;
}

engine::Task<AnalyticsDependencyStatus> SimulatedAnalyticsService::CheckAndFixDependenciesAsync() {
  ++checks_;
  // With a count of 2, the first two checks return failure_ and the third Available; checks_
  // counts all three.
  if (failed_checks_left_ > 0) {
    --failed_checks_left_;
    return engine::FromResult(failure_);
  }
  return engine::FromResult(AnalyticsDependencyStatus::Available);
}

void SimulatedAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  events_.push_back(Event{name, parameters});
}

// Returns copies, which outlast a later ClearEvents().
std::vector<SimulatedAnalyticsService::Event> SimulatedAnalyticsService::EventsNamed(const std::string& name) const {
  std::vector<Event> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

std::string SimulatedAnalyticsService::Dump() const {
  std::string out;
  for (const auto& e : events_) out += e.ToString() + "\n";
  return out;
}

}  // namespace platform
