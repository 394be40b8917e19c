#pragma once
// The meat purchase table: meat per age.
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/masterdata/reward_meat.h"
#include "game/masterdata/table_holder.h"

namespace game {

/// Meat rewards, loaded from the asset "RewardMeatData" (member "datas").
class RewardMeatData : public TableHolder<RewardMeatData> {
 public:
  static constexpr const char* kResourceName = "RewardMeatData";

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<RewardMeatData> FromJson(const engine::Json& json);

  /// `MeatReward` of the first row of `age`, or 0 when there is none.
  [[nodiscard]] int GetRewardMeat(int age) const;

  /// Rows in table order.
  std::vector<RewardMeat> datas;
};

}  // namespace game
