/*
 * Loads the upgrade rows and finds one by its level value, not its position, so gaps and row order
 * do not shift the lookup.
 */
#include "game/masterdata/upgrade_data.h"

#include <algorithm>

#include "game/masterdata/row_reader.h"

namespace game {

engine::Result<UpgradeData> UpgradeData::FromJson(const engine::Json& json) {
  return ReadTable(json, "UpgradeInfoList", &UpgradeData::UpgradeInfoList);
}

const UpgradeInfo* UpgradeData::GetInfoByLevel(int level) const {
  auto it = std::ranges::find_if(UpgradeInfoList, [level](const UpgradeInfo& row) { return row.level == level; });
  return it == UpgradeInfoList.end() ? nullptr : &*it;
}

}  // namespace game
