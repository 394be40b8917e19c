#pragma once
// The application's identity as the SDK sends it: the game's package identifier and the
// platform's unique device identifier. Both come from the engine's application services, so the
// game, the SDK and the tools agree on one identity.
#include <string>

namespace zunbo {

class AppIdentity {
 public:
  /// The game's package identifier (the engine's application identifier).
  [[nodiscard]] static const std::string& PackageId();
  /// Replaces the package identifier; an empty text restores the default.
  static void SetPackageId(std::string packageId);
  /// The stable per-installation identifier of this device (kept in the data folder).
  [[nodiscard]] static std::string DeviceUniqueIdentifier();
};

}  // namespace zunbo
