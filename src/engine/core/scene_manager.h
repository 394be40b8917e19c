#pragma once
// Scenes are registered builders. Loading one is asynchronous: on the next frame the current
// scene's objects are destroyed (except those kept across loads) and the new one is built.
// Start-up hooks run once, after the first scene has loaded.
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Progress of a scene load; done once the new scene has been built.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder builder);
  [[nodiscard]] static bool Has(const std::string& name);
  /// Queues the load; nothing happens for an unknown name (it is logged).
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  [[nodiscard]] static const std::string& ActiveSceneName();
  /// Runs once after the first scene has loaded (in registration order).
  static void AddStartupHook(std::function<void()> hook);
  /// Called by the main loop at the start of a frame: performs a queued load.
  static void ProcessPendingLoad();
  /// Forgets the active and queued scenes and the startup hooks; registered scenes stay.
  static void Reset();
};

}  // namespace engine
