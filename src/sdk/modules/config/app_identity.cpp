/*
 * Forwards each identity call to the engine's application services and keeps no state here.
 */
#include "sdk/modules/config/app_identity.h"

#include <utility>

#include "engine/app/application.h"

namespace zunbo {

const std::string& AppIdentity::PackageId() { return engine::Application::Identifier(); }

// An empty text is swapped for the engine's default, so the engine is not handed an empty
// identifier.
void AppIdentity::SetPackageId(std::string packageId) {
  engine::Application::SetIdentifier(packageId.empty() ? std::string(engine::Application::kDefaultIdentifier)
                                                       : std::move(packageId));
}

std::string AppIdentity::DeviceUniqueIdentifier() { return engine::Application::DeviceUniqueIdentifier(); }

}  // namespace zunbo
