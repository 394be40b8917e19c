/*
 * Loads the stage rows and maps a non-negative map level onto one of them.
 */
#include "game/masterdata/stage_data.h"

#include "game/masterdata/row_reader.h"

namespace game {

engine::Result<StageData> StageData::FromJson(const engine::Json& json) {
  return ReadTable(json, "data", &StageData::data);
}

const StageInfo* StageData::GetStage(int levelMapCurrent) const {
  if (data.empty() || levelMapCurrent < 0) return nullptr;
  // With 5 rows, level 7 gives index 2; the empty check above also prevents a modulo by zero.
  return &data[static_cast<std::size_t>(levelMapCurrent) % data.size()];
}

}  // namespace game
