/*
 * Reads one name-to-image row; both texts must be present, though either may be empty.
 */
#include "game/masterdata/sprite_info.h"

#include "game/masterdata/row_reader.h"

namespace game {

void SpriteInfo::ReadFields(RowReader& reader) {
  reader.Field("name", name);
  reader.Field("sprite", sprite);
}

}  // namespace game
