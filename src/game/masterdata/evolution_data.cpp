/*
 * Turns the asset's "data" array into age rows; one bad row fails the whole table.
 */
#include "game/masterdata/evolution_data.h"

#include "game/masterdata/row_reader.h"

namespace game {

engine::Result<EvolutionData> EvolutionData::FromJson(const engine::Json& json) {
  return ReadTable(json, "data", &EvolutionData::data);
}

}  // namespace game
