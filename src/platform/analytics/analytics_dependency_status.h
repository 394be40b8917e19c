#pragma once
// Outcome of the analytics service's start-up check.
#include <string>

namespace platform {

enum class AnalyticsDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableUpdating,
  UnavailableOther,
};

/// The member's name ("UnavailableMissing").
[[nodiscard]] std::string ToString(AnalyticsDependencyStatus status);

}  // namespace platform
