/*
 * Fills one meat row; both members are required, under exact, case-sensitive keys.
 */
#include "game/masterdata/reward_meat.h"

#include "game/masterdata/row_reader.h"

namespace game {

void RewardMeat::ReadFields(RowReader& reader) {
  reader.Field("Age", Age);
  reader.Field("MeatReward", MeatReward);
}

}  // namespace game
