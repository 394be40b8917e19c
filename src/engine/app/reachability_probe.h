#pragma once
// Finds out whether the internet can be reached by asking a well-known address, for front ends
// whose platform does not report reachability itself.
#include <string>

#include "engine/app/network_reachability.h"
#include "engine/async/task.h"

namespace engine {

class ReachabilityProbe {
 public:
  static constexpr int kTimeoutSeconds = 5;

  /// Sends a HEAD request to `url` (time-out in whole seconds, at most one redirect). A successful
  /// answer means ReachableViaLocalAreaNetwork, anything else NotReachable; the outcome also
  /// becomes Application::InternetReachability().
  [[nodiscard]] static Task<NetworkReachability> Probe(std::string url, int timeoutSeconds = kTimeoutSeconds);
};

}  // namespace engine
