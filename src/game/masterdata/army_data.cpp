/*
 * Builds the unit table from its asset and finds rows by scanning the two lists in order, which
 * are joined only by the unit's identifier.
 */
#include "game/masterdata/army_data.h"

#include <algorithm>

#include "game/masterdata/row_reader.h"

namespace game {

engine::Result<ArmyData> ArmyData::FromJson(const engine::Json& json) {
  auto infos = ReadRows<ArmyInfo>(json, kResourceName, "_armyInfos");
  if (!infos) return engine::Result<ArmyData>::Fail(infos.error());
  auto models = ReadRows<ArmyModel>(json, kResourceName, "armyModels");
  if (!models) return engine::Result<ArmyData>::Fail(models.error());
  // Filled only after both lists were read, so a failure never yields a half-loaded table.
  ArmyData table;
  table._armyInfos = std::move(infos.value());
  table.armyModels = std::move(models.value());
  return engine::Result<ArmyData>::Ok(std::move(table));
}

const ArmyInfo* ArmyData::GetInfoByID(int armyID) const {
  auto it = std::ranges::find_if(_armyInfos, [armyID](const ArmyInfo& info) { return info.armyID == armyID; });
  // Points into the table's own vector, so it is valid only while that vector is unchanged.
  return it == _armyInfos.end() ? nullptr : &*it;
}

const ArmyModel* ArmyData::GetModelByID(int armyID) const {
  auto it = std::ranges::find_if(armyModels, [armyID](const ArmyModel& model) { return model.id == armyID; });
  return it == armyModels.end() ? nullptr : &*it;
}

}  // namespace game
