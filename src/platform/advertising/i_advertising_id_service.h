#pragma once
// The platform's advertising-identifier service (Google Play services on Android).
#include <optional>

#include "engine/base/result.h"
#include "platform/advertising/advertising_id_info.h"

namespace platform {

class IAdvertisingIdService {
 public:
  virtual ~IAdvertisingIdService() = default;

  /// The advertising id info; nothing when the user opted out or no id exists; a failure
  /// when the service cannot be reached.
  [[nodiscard]] virtual engine::Result<std::optional<AdvertisingIdInfo>> GetAdvertisingIdInfo() = 0;
};

}  // namespace platform
