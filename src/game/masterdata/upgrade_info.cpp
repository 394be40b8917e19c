/*
 * Reads one upgrade row, which carries both tracks; all five members must be present, even where a
 * track adds nothing.
 */
#include "game/masterdata/upgrade_info.h"

#include "game/masterdata/row_reader.h"

namespace game {

void UpgradeInfo::ReadFields(RowReader& reader) {
  reader.Field("level", level);
  reader.Field("meatRecovery", meatRecovery);
  reader.Field("moneyMeatRecovery", moneyMeatRecovery);
  reader.Field("heathBase", heathBase);
  reader.Field("moneyHeathBase", moneyHeathBase);
}

}  // namespace game
