#pragma once
// The Fyber offerwall wrapper, on the persistent scene object "ZunboFyber": it starts the Fyber
// service once the player is logged in and the profile carries Fyber settings, and passes the
// service's shown, closed and failed-to-show events on to the callbacks the show flow
// (FyberOfferWall) installs.
#include <functional>
#include <memory>
#include <string>

#include "platform/offerwall/i_fyber_offer_wall_service.h"
#include "sdk/offerwall/offerwall_wrapper.h"

namespace zunbo {

class ZunboFyberInit : public OfferwallWrapper {
 public:
  /// Name of the persistent scene object.
  static constexpr const char* kObjectName = "ZunboFyber";

  /// The live wrapper; creates the persistent "ZunboFyber" object when start-up has not.
  [[nodiscard]] static ZunboFyberInit& Instance();
  /// The live wrapper, or null (creates nothing).
  [[nodiscard]] static ZunboFyberInit* Find();
  /// Creates the persistent "ZunboFyber" object with the wrapper; returns the live one when it
  /// exists already.
  static ZunboFyberInit* Create();
  /// Adds the start-up hook that creates the wrapper once the first scene has loaded.
  static void InstallStartupHook();

  /// The Fyber service; a SimulatedFyberOfferWallService until replaced.
  [[nodiscard]] static std::shared_ptr<platform::IFyberOfferWallService> Service();
  /// Replaces the service (before Init); null restores a fresh simulated one.
  static void UseService(std::shared_ptr<platform::IFyberOfferWallService> service);

  /// Replaces what Init() runs (tests record the call); empty restores the wrapper's start-up.
  static void SetInitializer(std::function<void()> initializer);

  /// Fired by the service's events; the show flow assigns them.
  std::function<void()> OnOfwShownEvent;
  std::function<void()> OnOfwClosedEvent;
  std::function<void()> OnOfwFailedToShowEvent;
  /// The installed replacement, else OfferwallWrapper::Init(): prepared once the service was
  /// started for a profile with Fyber settings.
  void Init();

 protected:
  void Awake() override;
  void OnDestroy() override;
  [[nodiscard]] bool HasSettings(const ZunboUser& user) const override;
  /// Registers the event handlers, sets the user id to the profile's adsId and starts the
  /// service with the profile's app id.
  void Connect(const ZunboUser& user) override;

 private:
  void SubscribeServiceEvents(platform::IFyberOfferWallService& service, bool add);
  void HandleShow(const std::string& placementId) const;
  void HandleClose(const std::string& placementId) const;
  void HandleShowFailure(const std::string& placementId, const std::string& error) const;

  std::shared_ptr<platform::IFyberOfferWallService> subscribed_;
};

}  // namespace zunbo
