#pragma once
// A rewarded placement as the mediation service reports it with a granted reward.
#include <string>

namespace platform {

struct MediationPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

}  // namespace platform
