/*
 * Serves two separate lookups: asset files read from disk under a root folder on each call, and
 * prefabs found in an in-memory map by path. LoadJson builds on LoadText and adds the logging,
 * while a failed LoadText is silent.
 */
#include "engine/io/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace engine {
namespace {
std::filesystem::path& Root() {
  // Runs once, on first use, so later changes to the variable have no effect; SetAssetRoot assigns
  // over the result.
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("LANEWAR_ASSETS"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(LANEWAR_SOURCE_DIR) / "assets";
  }();
  return root;
}
}  // namespace

void Resources::SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }
std::filesystem::path Resources::AssetRoot() { return Root(); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
  std::filesystem::path file = Root() / name;
  // "units" becomes "units.json", but any dot counts: "level.1" already has the extension ".1" and
  // is opened as it stands.
  if (!file.has_extension()) file += ".json";
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<Json> Resources::LoadJson(const std::string& name) {
  auto text = LoadText(name);
  if (!text) {
    Log::Error("Resources: asset not found: " + name);
    return std::nullopt;
  }
  try {
    return Json::parse(*text);
  } catch (const std::exception& e) {
    Log::Error("Resources: asset " + name + " is not valid JSON: " + e.what());
    return std::nullopt;
  }
}

std::map<std::string, Prefab*>& Resources::Registry() {
  static std::map<std::string, Prefab*> registry;
  return registry;
}

// A second registration under the same path replaces the first. The map holds plain pointers and
// never deletes them.
void Resources::RegisterPrefab(const std::string& path, Prefab* prefab) { Registry()[path] = prefab; }

Prefab* Resources::LoadPrefab(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<Prefab*> Resources::LoadAll(const std::string& folder) {
  std::vector<Prefab*> out;
  // The slash keeps siblings out: "Army" becomes "Army/", which matches "Army/Melee1" but not
  // "Army2/Melee1". An empty folder matches every path.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (auto& [path, prefab] : Registry()) {
    if (path == folder || path.rfind(prefix, 0) == 0) out.push_back(prefab);
  }
  return out;
}

}  // namespace engine
