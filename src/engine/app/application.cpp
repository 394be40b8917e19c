/*
 * Holds the application's state in one process-wide object that the static methods read and write.
 * The front end pushes changes in, and game code reads them back or subscribes to the delegates.
 * Focus, pause and link changes are stored before anyone is told of them, so a handler that asks
 * for the state gets the new value.
 */
#include "engine/app/application.h"

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/io/device_id.h"

namespace engine {
namespace {
struct AppState {
  std::string identifier = Application::kDefaultIdentifier;
  RuntimePlatform platform = RuntimePlatform::Android;
  bool focused = true;
  bool paused = false;
  DelegateList<void(bool)> focus_changed;
  DelegateList<void(bool)> pause_changed;
  bool quit = false;
  DelegateList<void()> quitting;
  std::vector<std::string> opened;
  std::function<void(const std::string&)> opener;
  std::string absolute_url;
  DelegateList<void(const std::string&)> deep_link;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int target_frame_rate = -1;
};
// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the files.
AppState& S() {
  static AppState state;
  return state;
}
}  // namespace

const std::string& Application::Identifier() { return S().identifier; }
void Application::SetIdentifier(std::string identifier) { S().identifier = std::move(identifier); }
std::string Application::DeviceUniqueIdentifier() { return DeviceId::Get(); }

RuntimePlatform Application::Platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }

// Components hear of the change before the subscribers of focusChanged(). A repeated call with the
// same value notifies again, since nothing compares it with the old one.
void Application::RaiseFocus(bool focus) {
  S().focused = focus;
  World::Get().BroadcastFocus(focus);
  S().focus_changed.Invoke(focus);
}

void Application::RaisePause(bool paused) {
  S().paused = paused;
  World::Get().BroadcastPause(paused);
  S().pause_changed.Invoke(paused);
}

bool Application::IsFocused() { return S().focused; }
bool Application::IsPaused() { return S().paused; }
DelegateList<void(bool)>& Application::focusChanged() { return S().focus_changed; }
DelegateList<void(bool)>& Application::pauseChanged() { return S().pause_changed; }

// Only sets a flag; repeated calls leave it set and log a single line. Subscribers of quitting()
// hear nothing until RaiseQuitting().
void Application::Quit() {
  if (!S().quit) Log::Info("Application: quit requested");
  S().quit = true;
}
bool Application::QuitRequested() { return S().quit; }
DelegateList<void()>& Application::quitting() { return S().quitting; }
void Application::RaiseQuitting() { S().quitting.Invoke(); }

void Application::OpenURL(const std::string& url) {
  // Not logged: offer and referral addresses can carry user identifiers.
  S().opened.push_back(url);
  if (S().opener) S().opener(url);
}
const std::vector<std::string>& Application::OpenedURLs() { return S().opened; }
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

const std::string& Application::AbsoluteURL() { return S().absolute_url; }
void Application::SetAbsoluteURL(std::string url) { S().absolute_url = std::move(url); }
DelegateList<void(const std::string&)>& Application::deepLinkActivated() { return S().deep_link; }

void Application::ActivateDeepLink(const std::string& url) {
  S().absolute_url = url;
  S().deep_link.Invoke(url);
}

NetworkReachability Application::InternetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

int Application::TargetFrameRate() { return S().target_frame_rate; }
// Zero and negative rates fold into -1: 0 and -30 both give -1, while 60 stays 60.
void Application::SetTargetFrameRate(int fps) { S().target_frame_rate = fps <= 0 ? -1 : fps; }

// Assigns over the same object, so references handed out earlier, such as from Identifier(), stay
// bound to it.
void Application::ResetForTests() { S() = AppState{}; }

}  // namespace engine
