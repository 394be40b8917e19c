/*
 * Turns a start-up status into its member name.
 */
#include "platform/analytics/analytics_dependency_status.h"

namespace platform {

std::string ToString(AnalyticsDependencyStatus status) {
  switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast, which then reads
  // as UnavailableOther.
  return "UnavailableOther";
}

}  // namespace platform
