/*
 * Builds the cache entries behind Load, with one LoadEntry overload per resource kind, picked by
 * the tag argument. The pointer is stored as void, so the type kept beside it is what makes the
 * cast in Load valid.
 */
#include "game/common/resources_helper.h"

#include "engine/core/prefab.h"
#include "engine/io/resources.h"

namespace game {

std::map<std::string, ResourcesHelper::Entry>& ResourcesHelper::cache() {
  static std::map<std::string, Entry> entries;
  return entries;
}

ResourcesHelper::Entry ResourcesHelper::LoadEntry(const std::string& path, std::type_identity<engine::Prefab>) {
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(path);
  // The empty entry keeps the type void, which matches neither kind, so Load gives null.
  if (prefab == nullptr) return {};
  // Templates belong to the registry; the cache only points at them.
  return {std::shared_ptr<const void>(prefab, [](const void*) {}), std::type_index(typeid(engine::Prefab))};
}

ResourcesHelper::Entry ResourcesHelper::LoadEntry(const std::string& path, std::type_identity<engine::Json>) {
  auto json = engine::Resources::LoadJson(path);
  if (!json) return {};
  return {std::make_shared<const engine::Json>(std::move(*json)), std::type_index(typeid(engine::Json))};
}

void ResourcesHelper::LoadInit() { (void)Load<engine::Prefab>("HPBar"); }

}  // namespace game
