#pragma once
// The Fyber offerwall wrapper, on the persistent scene object "ZunboFyber": it starts the Fyber
// service once the player is logged in and the profile carries Fyber settings, and passes the
// service's shown, closed and failed-to-show events on to the callbacks the show flow
// (FyberOfferWall) installs.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "platform/offerwall/i_fyber_offer_wall_service.h"

namespace zunbo {

class ZunboFyberInit : public engine::Component {
 public:
  /// Name of the persistent scene object.
  static constexpr const char* kObjectName = "ZunboFyber";
  /// Seconds between looks at the login state while waiting for it.
  static constexpr double kLoginPollSeconds = 0.91;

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
  /// The service was started for the current profile.
  bool IsPrepared = false;

  /// Unprepares, waits (polling every 0.91 s) until the player is logged in, then starts the
  /// service when the profile has Fyber settings. While a wait for the login runs, a new call
  /// joins it.
  void Init();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> InitAsync();
  void Connect();
  void SubscribeServiceEvents(platform::IFyberOfferWallService& service, bool add);
  void HandleShow(const std::string& placementId);
  void HandleClose(const std::string& placementId);
  void HandleShowFailure(const std::string& placementId, const std::string& error);

  bool duplicate_ = false;
  engine::Task<> init_task_;
  std::shared_ptr<platform::IFyberOfferWallService> subscribed_;
};

}  // namespace zunbo
