#pragma once
// Reads the platform's advertising id (Google Play services on Android) for the login.
// The platform service is a replaceable interface; a simulated one stands in by default.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "platform/advertising/i_advertising_id_service.h"

namespace zunbo {

class AdvertiseIdManager : public engine::Component {
 public:
  /// Name of the persistent object made when no manager is loaded.
  static constexpr const char* kObjectName = "AdvertiseIdManager";

  /// The loaded manager (found among the scene objects on first use); when none is loaded, a
  /// persistent "AdvertiseIdManager" object is created, so the login never finds it missing.
  [[nodiscard]] static AdvertiseIdManager* Instance();

  /// The advertising-id service in use (a SimulatedAdvertisingIdService until replaced).
  [[nodiscard]] static std::shared_ptr<platform::IAdvertisingIdService> Service();
  /// Replaces the service; null restores a fresh simulated one.
  static void UseService(std::shared_ptr<platform::IAdvertisingIdService> service);

  /// The advertising id, or nothing when the user opted out. Logs "Advertising ID: …" and
  /// "Limit Ad Tracking Enabled: True/False". A service that cannot be reached fails the task
  /// (std::runtime_error with the service's error text).
  [[nodiscard]] engine::Task<std::optional<std::string>> GetAdvertisingIdForAndroid();
};

}  // namespace zunbo
