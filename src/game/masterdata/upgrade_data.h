#pragma once
// The upgrade table shared by the food and base-HP tracks.
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/masterdata/table_holder.h"
#include "game/masterdata/upgrade_info.h"

namespace game {

/// Upgrade levels, loaded from the asset "UpgradeData" (member "UpgradeInfoList").
class UpgradeData : public TableHolder<UpgradeData> {
 public:
  static constexpr const char* kResourceName = "UpgradeData";

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<UpgradeData> FromJson(const engine::Json& json);

  /// The first row whose `level` equals `level`, or nullptr (the track's maximum is the first
  /// level without a row).
  [[nodiscard]] const UpgradeInfo* GetInfoByLevel(int level) const;

  /// Rows in table order.
  std::vector<UpgradeInfo> UpgradeInfoList;
};

}  // namespace game
