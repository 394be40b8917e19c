/*
 * Builds the ad adapter with a registered factory and hands it to the facade. The factory has to
 * be set before the start-up hook runs CreateAdapter(); a later call finds the scene object by
 * name and returns its adapter without touching the facade again.
 */
#include "sdk/ads/zunbo_ads_startup.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "sdk/modules/login/zunbo_login_support.h"

namespace zunbo {
namespace {

// Constructed on first use, so a static initializer elsewhere can register its factory at any
// point.
ZunboAdsStartup::AdapterFactory& Factory() {
  static ZunboAdsStartup::AdapterFactory factory;
  return factory;
}

}  // namespace

void ZunboAdsStartup::SetAdapterFactory(AdapterFactory factory) { Factory() = std::move(factory); }

void ZunboAdsStartup::InstallStartupHook() {
  engine::SceneManager::AddStartupHook([] { CreateAdapter(); });
}

ZunboAdsBase* ZunboAdsStartup::CreateAdapter() {
  if (auto* existing = engine::GameObject::Find(kObjectName)) {
    if (auto* adapter = existing->GetComponent<ZunboAdsBase>()) return adapter;
  }
  // The copy keeps the callable alive if the factory registers another one while it runs.
  const AdapterFactory factory = Factory();
  if (!factory) {
    engine::Log::Error("ZunboAdsStartup: no ad adapter registered; the placeholder stays installed");
    return nullptr;
  }
  auto* object = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(object);
  ZunboAdsBase* adapter = factory(*object);
  if (!adapter) {
    engine::Log::Error("ZunboAdsStartup: the ad adapter factory made no adapter");
    engine::GameObject::Destroy(object);
    return nullptr;
  }
  ZunboSupport::SetZunboAds(adapter);
  ZunboLoginSupport::adMode = AdMode::IronSource;
  return adapter;
}

}  // namespace zunbo
