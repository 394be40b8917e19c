#pragma once
// The Tapjoy offerwall wrapper, on the persistent object built from the template "ZunboTapjoy":
// it connects the Tapjoy service once the player is logged in and the profile carries Tapjoy
// settings, and shows the offerwall on request, reporting each successful request to the server
// as a click. Rewards are granted by the server; the game reloads the profile after a show.
// Placement events of a request that a later one replaced are stale and end no show.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/completion_source.h"
#include "engine/async/task.h"
#include "engine/base/delegate.h"
#include "platform/offerwall/i_tapjoy_service.h"
#include "sdk/offerwall/offerwall_wrapper.h"

namespace zunbo {

class ZunboSupportTapjoy : public OfferwallWrapper {
 public:
  /// Resource name of the wrapper's template.
  static constexpr const char* kTemplateResource = "ZunboTapjoy";
  /// Name of the placement the offerwall is requested through.
  static constexpr const char* kOfferwallPlacement = "offerwall";
  /// Connect flag carrying the user id.
  static constexpr const char* kUserIdFlag = "TJC_OPTION_USER_ID";

  /// The live wrapper, or null.
  [[nodiscard]] static ZunboSupportTapjoy* Instance();
  /// Registers the template and the start-up hook that instantiates it once the first scene has
  /// loaded. Call once per run.
  static void InstallStartupHook();
  /// Instantiates the template at once, kept across scenes; returns the live wrapper when one
  /// exists already.
  static ZunboSupportTapjoy* CreateFromTemplate();

  /// The Tapjoy service; a SimulatedTapjoyService until replaced.
  [[nodiscard]] static std::shared_ptr<platform::ITapjoyService> Service();
  /// Replaces the service (before Init); null restores a fresh simulated one.
  static void UseService(std::shared_ptr<platform::ITapjoyService> service);

  // Callbacks, each one assignable; the show flow assigns the request and content ones.
  static inline std::function<void()> TapJopyOnConnectSuccess;
  static inline std::function<void(const std::string&)> TapJopyOnConnectWarning;
  static inline std::function<void(const std::string&)> TapJopyOnConnectFailed;
  static inline std::function<void()> TapJopyOnRequestSuccess;
  static inline std::function<void()> TapJopyOnRequestFailure;
  static inline std::function<void()> TapJopyOnContentReady;
  static inline std::function<void()> TapJopyOnContentShow;
  static inline std::function<void()> TapJopyOnContentDismiss;
  static inline std::function<void()> TapJopyOnNoContentAvailable;

  /// The placement of the current request, none before the first.
  static inline std::optional<platform::TapjoyPlacement> offerwallPlacement;
  /// The one-shot handlers of the current request (content ready: show it; dismissed).
  static inline engine::Delegate<void(const platform::TapjoyPlacement&)> readyHandler;
  static inline engine::Delegate<void(const platform::TapjoyPlacement&)> dismissHandler;

  // IsPrepared and Init() come from OfferwallWrapper: prepared once connected for a profile
  // with Tapjoy settings.
  /// Shows the offerwall: true once it was shown and dismissed; false when not prepared, not
  /// connected, the request failed, no content came, or the wrapper went away meanwhile.
  [[nodiscard]] engine::Task<bool> TapjoyShowOfferWallAsync();
  /// Requests the offerwall when the service is connected (it is shown once ready); otherwise
  /// logs that the service must be connected and fires TapJopyOnRequestFailure.
  void TapjoyShowOfferWall();

  /// Clears the callbacks, the placement and the one-shot handlers (tests and tools).
  static void ResetCallbacks();

 protected:
  void Awake() override;
  void OnDestroy() override;
  [[nodiscard]] bool HasSettings(const ZunboUser& user) const override;
  /// Connects with the profile's key and user-id flag, then sets the user segment.
  void Connect(const ZunboUser& user) override;

 private:
  void SubscribeServiceEvents(platform::ITapjoyService& service, bool add);

  void HandleConnectSuccess();
  void HandleConnectWarning(int code, const std::string& message);
  void HandleConnectFailure(int code, const std::string& message);
  void HandleRequestSuccess(const platform::TapjoyPlacement& placement);
  void HandleRequestFailure(const platform::TapjoyPlacement& placement, const std::string& error);
  void HandleContentReady(const platform::TapjoyPlacement& placement);
  void HandleContentShow(const platform::TapjoyPlacement& placement);
  void HandleContentDismiss(const platform::TapjoyPlacement& placement);

  std::shared_ptr<platform::ITapjoyService> subscribed_;  // the service our handlers are on
  /// The show waiting for its outcome; a later show or the wrapper's end completes it with false.
  std::optional<engine::TaskCompletionSource<bool>> pending_show_;
};

}  // namespace zunbo
