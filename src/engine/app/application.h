#pragma once
// The running application as the game sees it: identity (package identifier, device identifier,
// platform), focus and pause notifications, quitting, opening web addresses, the launch address
// and app-link activation, internet reachability and the target frame rate.
// The front end (or a test) feeds it: it raises focus and pause, activates links, sets the
// reachability, and carries out quit and open-URL requests, which are recorded here.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/network_reachability.h"
#include "engine/app/runtime_platform.h"
#include "engine/base/delegate_list.h"

namespace engine {

class Application {
 public:
  static constexpr const char* kDefaultIdentifier = "com.lanewar.game";

  /// The package identifier (a setting; kDefaultIdentifier unless set).
  [[nodiscard]] static const std::string& Identifier();
  static void SetIdentifier(std::string identifier);
  /// A stable identifier of this installation (engine::DeviceId).
  [[nodiscard]] static std::string DeviceUniqueIdentifier();

  /// The platform reported to the game's logic; Android unless set.
  [[nodiscard]] static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  /// Platform() as its number (Android = 0).
  [[nodiscard]] static int PlatformValue() { return static_cast<int>(Platform()); }

  /// Focus gained or lost: every active component's OnApplicationFocus, then focusChanged().
  static void RaiseFocus(bool focus);
  /// Paused or resumed: every active component's OnApplicationPause, then pauseChanged().
  static void RaisePause(bool paused);
  [[nodiscard]] static bool IsFocused();
  [[nodiscard]] static bool IsPaused();
  [[nodiscard]] static DelegateList<void(bool)>& focusChanged();
  [[nodiscard]] static DelegateList<void(bool)>& pauseChanged();

  /// Asks the front end to end the application; recorded.
  static void Quit();
  [[nodiscard]] static bool QuitRequested();
  /// Raised once by the front end as it ends the application, after its last frame: the last
  /// chance to keep what is still only in memory.
  [[nodiscard]] static DelegateList<void()>& quitting();
  static void RaiseQuitting();

  /// Asks for the address to open in the system browser: recorded and passed to the opener the
  /// front end installed, if any.
  static void OpenURL(const std::string& url);
  [[nodiscard]] static const std::vector<std::string>& OpenedURLs();
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  /// The address the application was launched or last activated with; empty for a plain start.
  [[nodiscard]] static const std::string& AbsoluteURL();
  static void SetAbsoluteURL(std::string url);
  /// Raised with the address when a link activates the running application.
  [[nodiscard]] static DelegateList<void(const std::string&)>& deepLinkActivated();
  /// A link opened the application: AbsoluteURL() becomes `url`, then deepLinkActivated() is raised.
  static void ActivateDeepLink(const std::string& url);

  /// Reachability reported by the platform; ReachableViaLocalAreaNetwork unless set.
  [[nodiscard]] static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  /// Frames per second the front end aims for; -1 (the default) leaves it to the platform.
  [[nodiscard]] static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  /// Everything back to its start-up value, subscribers included (tests).
  static void ResetForTests();
};

}  // namespace engine
