#pragma once
// The start-up of the mediation adapter: after the first scene has loaded, a persistent scene
// object "Zunbo Ironsource" is created with the adapter component, the adapter becomes the
// facade's ad adapter and the login state's ad mode is set to IronSource (the next login
// overwrites it from ZunboConfig). Which component is the adapter is registered by the adapter's
// own code, so the SDK core does not depend on any ad network.
#include <functional>

#include "engine/core/game_object.h"
#include "sdk/ads/zunbo_ads_base.h"

namespace zunbo {

class ZunboAdsStartup {
 public:
  /// Name of the adapter's scene object.
  static constexpr const char* kObjectName = "Zunbo Ironsource";
  /// Adds the adapter component to the given object and returns it.
  using AdapterFactory = std::function<ZunboAdsBase*(engine::GameObject& object)>;

  /// Registers the adapter (empty removes it): e.g.
  /// SetAdapterFactory([](engine::GameObject& o) { return o.AddComponent<MyAdapter>(); }).
  static void SetAdapterFactory(AdapterFactory factory);
  /// Registers the start-up hook that runs CreateAdapter() once after the first scene has loaded.
  static void InstallStartupHook();
  /// Creates the adapter's persistent object, installs the adapter in the facade and sets the ad
  /// mode to IronSource; returns the adapter. With no factory registered nothing is created (the
  /// facade keeps its placeholder; logged) and null is returned. When the adapter's object exists
  /// already it is returned as it is.
  static ZunboAdsBase* CreateAdapter();
};

}  // namespace zunbo
