#pragma once
// Process-wide state of a headless run of the game: tools that run the game more than once in
// one process (and their tests) start each run as a fresh process would.
#include <filesystem>

namespace game {

class SimProcess {
 public:
  SimProcess() = delete;

  /// Forgets every process-wide object of the game and the SDK (engine loop, scenes, managers,
  /// view models, the SDK's configuration and save, the simulated ad, store and offerwall services).
  static void Reset();
  /// Makes a new empty folder in the system's temporary folder, named PREFIX-XXXXXX; empty when
  /// it cannot be made.
  [[nodiscard]] static std::filesystem::path MakeTempDataDir(const char* prefix);
};

}  // namespace game
