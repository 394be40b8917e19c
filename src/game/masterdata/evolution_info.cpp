/*
 * Reads one age row and resolves its picture through the shared sprite table, at call time rather
 * than at load.
 */
#include "game/masterdata/evolution_info.h"

#include "game/masterdata/row_reader.h"
#include "game/masterdata/sprite_data.h"

namespace game {

std::optional<std::string> EvolutionInfo::GetSprite() const { return SpriteData::GetSprite(sprite); }

void EvolutionInfo::ReadFields(RowReader& reader) {
  reader.Field("age", age);
  reader.Field("name", name);
  reader.Field("money", money);
  reader.Field("sprite", sprite);
}

}  // namespace game
