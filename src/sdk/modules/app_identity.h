#pragma once
// The application's identity as the SDK sends it: the game's package identifier (a setting,
// overridable by tools and tests) and the platform's unique device identifier.
#include <string>

namespace zunbo {

class AppIdentity {
 public:
  /// Package identifier used when nothing else was set.
  static constexpr const char* kDefaultPackageId = "com.zunbo.lanewar";

  /// The game's package identifier.
  [[nodiscard]] static const std::string& PackageId();
  /// Replaces the package identifier; an empty text restores the default.
  static void SetPackageId(std::string packageId);
  /// The stable per-installation identifier of this device (kept in the data folder).
  [[nodiscard]] static std::string DeviceUniqueIdentifier();
};

}  // namespace zunbo
