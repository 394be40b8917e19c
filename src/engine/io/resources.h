#pragma once
// Resources loaded by name: JSON assets from the asset folder and templates from the prefab registry.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace engine {

class Prefab;

class Resources {
 public:
  /// The asset folder; defaults to $LANEWAR_ASSETS, else the source tree's assets/.
  static void SetAssetRoot(std::filesystem::path root);
  [[nodiscard]] static std::filesystem::path AssetRoot();

  /// Text of "<root>/<name>.json" (or of "<root>/<name>" when the name has an extension).
  [[nodiscard]] static std::optional<std::string> LoadText(const std::string& name);
  /// Parsed JSON asset; a missing or malformed file is logged and gives nothing.
  [[nodiscard]] static std::optional<Json> LoadJson(const std::string& name);

  /// Registers a template under a path such as "Army/Melee1"; LoadAll("Army") finds it.
  static void RegisterPrefab(const std::string& path, Prefab* prefab);
  [[nodiscard]] static Prefab* LoadPrefab(const std::string& path);
  /// Every template registered at or below the folder path, in path order.
  [[nodiscard]] static std::vector<Prefab*> LoadAll(const std::string& folder);

 private:
  static std::map<std::string, Prefab*>& Registry();
};

}  // namespace engine
