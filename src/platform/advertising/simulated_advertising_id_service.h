#pragma once
// An in-process stand-in for the advertising-id service: a stable id per installation
// (derived from the engine's device id, so it survives restarts and differs between data
// folders), none when the user opted out, or a failure when the service is "missing".
#include <optional>
#include <string>

#include "platform/advertising/i_advertising_id_service.h"

namespace platform {

class SimulatedAdvertisingIdService final : public IAdvertisingIdService {
 public:
  engine::Result<std::optional<AdvertisingIdInfo>> GetAdvertisingIdInfo() override;

  /// The user opted out of ad personalisation: no id is handed out.
  void SetOptedOut(bool optedOut) { opted_out_ = optedOut; }
  /// The limit-ad-tracking flag reported with the id.
  void SetLimitAdTracking(bool limited) { limited_ = limited; }
  /// Makes the service unreachable with this error text; an empty text makes it reachable.
  void SetFailure(std::string error) { failure_ = std::move(error); }
  /// The id this installation gets (GUID text form).
  [[nodiscard]] static std::string InstallId();

 private:
  bool opted_out_ = false;
  bool limited_ = false;
  std::string failure_;
};

}  // namespace platform
