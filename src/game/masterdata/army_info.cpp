/*
 * Maps the keys of a unit's asset object to the members of its balance row.
 */
#include "game/masterdata/army_info.h"

#include "game/masterdata/row_reader.h"

namespace game {

void ArmyInfo::ReadFields(RowReader& reader) {
  // The strings are the asset's keys; renaming a member must leave them unchanged.
  reader.Field("armyID", armyID);
  reader.Field("name", name);
  reader.Field("age", age);
  reader.Field("HP", HP);
  reader.Field("rageAtk", rageAtk);
  reader.Field("atk", atk);
  reader.Field("speed", speed);
  reader.Field("durationSkill", durationSkill);
  reader.Field("MeatRequair", MeatRequair);
  reader.Field("level", level);
  reader.Field("moneyUpgrade", moneyUpgrade);
  reader.Field("sound", sound);
}

}  // namespace game
