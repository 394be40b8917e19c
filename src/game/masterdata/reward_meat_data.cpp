/*
 * Loads the meat rows and searches them by age.
 */
#include "game/masterdata/reward_meat_data.h"

#include <algorithm>

#include "game/masterdata/row_reader.h"

namespace game {

engine::Result<RewardMeatData> RewardMeatData::FromJson(const engine::Json& json) {
  return ReadTable(json, "datas", &RewardMeatData::datas);
}

// A result of 0 can mean either a missing row or a row that grants 0.
int RewardMeatData::GetRewardMeat(int age) const {
  auto it = std::ranges::find_if(datas, [age](const RewardMeat& row) { return row.Age == age; });
  return it == datas.end() ? 0 : it->MeatReward;
}

}  // namespace game
