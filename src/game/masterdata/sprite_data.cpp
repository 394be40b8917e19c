/*
 * Loads the named pictures and resolves a name to its image asset. The lookup is static and
 * fetches the shared table itself, so a call may trigger the loading of the asset.
 */
#include "game/masterdata/sprite_data.h"

#include <algorithm>

#include "game/masterdata/row_reader.h"

namespace game {

engine::Result<SpriteData> SpriteData::FromJson(const engine::Json& json) {
  return ReadTable(json, "sprites", &SpriteData::sprites);
}

std::optional<std::string> SpriteData::GetSprite(const std::string& name) {
  const SpriteData* table = Instance();
  if (table == nullptr) return std::nullopt;
  auto it = std::ranges::find_if(table->sprites, [&name](const SpriteInfo& row) { return row.name == name; });
  if (it == table->sprites.end()) return std::nullopt;
  return it->sprite;
}

}  // namespace game
