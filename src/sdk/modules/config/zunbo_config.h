#pragma once
// The SDK's build switches and settings, read once from the asset "ZunboConfig"
// (assets/ZunboConfig.json). Every default address is unset or a placeholder that cannot
// resolve, so nothing leaves the machine unless a build or a tool sets a real address.
#include <string>

#include "engine/base/json.h"
#include "sdk/modules/ads/ad_mode.h"

namespace zunbo {

class ZunboConfig {
 public:
  /// Resource name of the asset.
  static constexpr const char* kResourceName = "ZunboConfig";
  /// Built-in production base URL: a placeholder under the reserved ".invalid" domain.
  static constexpr const char* kDefaultProductionBaseUrl = "https://api.zunbo.invalid";
  /// Built-in development base URL: a local server.
  static constexpr const char* kDefaultDevelopmentBaseUrl = "http://127.0.0.1:8080";

  /// Sent as "version" with every login.
  std::string version = "1.0.0";
  /// Logs every response body and loads the debug console at start-up.
  bool isDebugMode = false;
  /// Routes every request to the offline server.
  bool isFakeServer = false;
  /// Copied into the login state at each login; decides between "ironSource" and "adMode".
  zunbo::AdMode AdMode = zunbo::AdMode::Admob;
  /// JSON text the offline server returns as the account's "gameConfig".
  std::string gameConfig;

  /// Production base URL used when the domain asset gives none.
  std::string productionBaseUrl = kDefaultProductionBaseUrl;
  /// Development base URL (kept for completeness; requests use the production one).
  std::string developmentBaseUrl = kDefaultDevelopmentBaseUrl;
  /// Address of the connectivity probe; empty disables the probe.
  std::string connectivityProbeUrl;
  /// Save key of the local save; empty means the build's default key.
  std::string saveKey;
  /// Template name of the in-game debug console.
  std::string debugConsoleResource = "ZunboDebugConsole";

  /// The asset, loaded on first use from the resource "ZunboConfig" and kept; a missing
  /// or malformed asset is logged and gives the defaults.
  [[nodiscard]] static ZunboConfig& Instance();
  /// Forgets the loaded asset, so the next Instance() reads it again (tests and tools).
  static void Reset();

  /// Reads the members present in `json`; an unknown member is ignored, a member of the
  /// wrong type is logged and keeps its default. "gameConfig" may be JSON text or an object.
  [[nodiscard]] static ZunboConfig FromJson(const engine::Json& json);
  /// The asset form of this configuration, without the save key (so printing it never shows the key).
  [[nodiscard]] engine::Json ToJson() const;
};

}  // namespace zunbo
