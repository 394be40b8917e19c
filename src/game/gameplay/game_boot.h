#pragma once
// Start-up: the SDK's set-up shared by every start (PrepareSdk), and for tests and tools
// without the login scene a whole boot: data folder, login, then "GamePlay" (BootGame).
#include <filesystem>
#include <string>

namespace engine {
class HeadlessDriver;
}

namespace game {

/// How to boot.
struct BootOptions {
  /// The engine's data folder (preferences, local save); empty keeps the current one.
  std::filesystem::path dataDir;
  /// The SDK's server base URL; empty uses the SDK's offline server.
  std::string serverUrl;
  /// Drives frames while the login and the scene load are waited for (required by BootGame).
  engine::HeadlessDriver* driver = nullptr;
  /// Takes the newbie gift popup as offered on this device already, so that it does not open by
  /// itself when the game scene starts (tools that play from the home screen; the home screen's
  /// newbie gift button still opens it).
  bool newbieGiftOffered = false;
  /// Longest wait for each of the two steps, in seconds of the driver's clock.
  double maxSeconds = 30.0;
};

/// What the boot achieved.
struct BootResult {
  /// The login finished (offline or against the server) with a profile.
  bool loggedIn = false;
  /// The scene "GamePlay" is loaded.
  bool sceneLoaded = false;
  /// The login's message, or why the boot stopped.
  std::string message;

  [[nodiscard]] bool Ok() const { return loggedIn && sceneLoaded; }
};

/// Sets the data folder (when given), routes the SDK to the offline server or to `serverUrl` and
/// creates the SDK's persistent objects: the plugin (with the deep-link handler), the mediation
/// adapter, the purchase manager, analytics and the two offerwall wrappers. Logs nothing in and
/// loads no scene.
void PrepareSdk(const BootOptions& options);

/// PrepareSdk, then logs in through `zunbo::ZunboSupport::LoginAsync()` and waits for it, then
/// registers and loads "GamePlay" and waits until it is built.
BootResult BootGame(const BootOptions& options);

}  // namespace game
