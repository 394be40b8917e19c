#pragma once
// The iOS stand-in of the advertising id: asks IDFAHandler and, since the identifier is never
// granted here, answers a fresh random GUID.
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"

namespace zunbo {

class AdvertiseIdiOSManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AdvertiseIdiOSManager";

  /// The loaded manager, or a new persistent "AdvertiseIdiOSManager" object (logged
  /// "IOS --------- INIT AdvertiseIdiOSManager").
  [[nodiscard]] static AdvertiseIdiOSManager* Instance();

  /// The identifier when permission is granted (logged "IDFA: …"); otherwise "IDFA access
  /// denied" is logged and a new random GUID returned; any error logs "Error: …" and also
  /// returns a new GUID.
  [[nodiscard]] engine::Task<std::string> GetAdvertisingIdForIOS();
};

}  // namespace zunbo
