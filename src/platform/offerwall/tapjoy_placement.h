#pragma once
// A placement of the Tapjoy service: the handle it was created with and its name.
#include <string>

namespace platform {

struct TapjoyPlacement {
  /// Unique per placement the service created; 0 is no placement.
  int id = 0;
  std::string name;

  bool operator==(const TapjoyPlacement&) const = default;
};

}  // namespace platform
