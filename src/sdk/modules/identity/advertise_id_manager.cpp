/*
 * Gives access to one scene-wide manager and fetches the advertising id through a replaceable
 * service. The manager is held by a weak reference and the service by a shared pointer, each in
 * its own function-local static. A service can therefore be installed before any manager exists,
 * and it applies to later id requests.
 */
#include "sdk/modules/identity/advertise_id_manager.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "platform/advertising/simulated_advertising_id_service.h"
#include "sdk/modules/helper/scene_singleton.h"

namespace zunbo {
namespace {

engine::WeakRef<AdvertiseIdManager>& Cached() {
  static engine::WeakRef<AdvertiseIdManager> instance;
  return instance;
}

std::shared_ptr<platform::IAdvertisingIdService>& Installed() {
  static std::shared_ptr<platform::IAdvertisingIdService> service;
  return service;
}

}  // namespace

AdvertiseIdManager* AdvertiseIdManager::Instance() {
  return SceneSingleton<AdvertiseIdManager>::FindOrCreate(Cached(), kObjectName,
                                                          "AdvertiseIdManager: none loaded; created one");
}

std::shared_ptr<platform::IAdvertisingIdService> AdvertiseIdManager::Service() {
  auto& service = Installed();
  // Created on demand, so passing null to UseService is enough to get a fresh simulated service
  // here.
  if (!service) service = std::make_shared<platform::SimulatedAdvertisingIdService>();
  return service;
}

void AdvertiseIdManager::UseService(std::shared_ptr<platform::IAdvertisingIdService> service) {
  Installed() = std::move(service);
}

engine::Task<std::optional<std::string>> AdvertiseIdManager::GetAdvertisingIdForAndroid() {
  auto info = Service()->GetAdvertisingIdInfo();
  // Three outcomes are kept apart: a failed call throws, a successful call without a record gives
  // nothing, and a record gives its id.
  if (!info.ok()) throw std::runtime_error("Advertising id service unavailable: " + info.error());
  if (!info.value()) co_return std::nullopt;
  const auto& value = *info.value();
  engine::Log::Info("Advertising ID: " + value.id);
  engine::Log::Info(std::string("Limit Ad Tracking Enabled: ") + (value.limitAdTrackingEnabled ? "True" : "False"));
  co_return value.id;
}

}  // namespace zunbo
