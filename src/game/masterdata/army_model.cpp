/*
 * Maps the keys of an asset object to a unit's presentation row.
 */
#include "game/masterdata/army_model.h"

#include "game/masterdata/row_reader.h"

namespace game {

void ArmyModel::ReadFields(RowReader& reader) {
  // ArmyData::GetModelByID matches this value against the unit's armyID.
  reader.Field("id", id);
  reader.Field("armyView", armyView);
  reader.Field("armyUI", armyUI);
  reader.Field("skinName", skinName);
  reader.Field("skinEnemyName", skinEnemyName);
  reader.Field("animIdle", animIdle);
  reader.Field("animRun", animRun);
  reader.Field("animAttack", animAttack);
}

}  // namespace game
