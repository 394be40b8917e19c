#pragma once
// The SDK's root component, on the persistent plugin object: it keeps the plugin alive across
// scenes and refreshes the money balance whenever the application regains focus. While it lives
// the local save is written once per frame (DataSave::DeferWrites) and at once when the
// application loses focus, pauses or quits, and when the plugin goes.
#include "engine/core/component.h"

namespace zunbo {

class ZunboCore : public engine::Component {
 public:
  /// Resource name of the plugin template (ZunboCore, the HTTP component and the deep-link handler).
  static constexpr const char* kPluginResource = "ZunboPlugin";

  /// The live root component, or null.
  [[nodiscard]] static ZunboCore* Instance();

  /// Registers the plugin template and the start-up hook that instantiates it once the first
  /// scene has loaded (and the debug console's template in debug mode). Call once per run.
  static void InstallStartupHook();
  /// Instantiates the plugin at once, keeping it across scenes; returns the root component.
  /// Does nothing but return the live one when it exists already.
  static ZunboCore* CreatePlugin();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

 private:
  /// Writes what the local save still holds only in memory.
  void WritePending();
};

}  // namespace zunbo
