#pragma once
// What the platform's advertising-id service reports.
#include <string>

namespace platform {

struct AdvertisingIdInfo {
  std::string id;
  bool limitAdTrackingEnabled = false;
};

}  // namespace platform
