#pragma once
// The per-user folder where the game keeps its preferences and identity files.
#include <cstdint>
#include <filesystem>

namespace engine {

class DataDir {
 public:
  /// The data folder, as an absolute path; created on first use after each change.
  [[nodiscard]] static std::filesystem::path Get();
  /// Overrides the folder (command-line option, tests); an empty path returns to the
  /// default. Stores that cache file contents reload from the new folder.
  static void Set(const std::filesystem::path& folder);
  /// The folder used without an override: $LANEWAR_DATA_DIR when set, else
  /// $XDG_DATA_HOME/lanewar, else ~/.local/share/lanewar.
  [[nodiscard]] static std::filesystem::path Default();
  /// Changes on every Set, so cached contents can tell that they came from an older folder.
  [[nodiscard]] static std::uint64_t Generation();
};

}  // namespace engine
