/*
 * Keeps the package identifier in one string shared by getter and setter; the device identifier
 * comes from the engine.
 */
#include "sdk/modules/app_identity.h"

#include <utility>

#include "engine/device_id.h"

namespace zunbo {
namespace {

// Built on first use, so it is ready even during static initialisation.
std::string& Package() {
  static std::string package = AppIdentity::kDefaultPackageId;
  return package;
}

}  // namespace

const std::string& AppIdentity::PackageId() { return Package(); }

void AppIdentity::SetPackageId(std::string packageId) {
  Package() = packageId.empty() ? std::string(kDefaultPackageId) : std::move(packageId);
}

std::string AppIdentity::DeviceUniqueIdentifier() { return engine::DeviceId::Get(); }

}  // namespace zunbo
