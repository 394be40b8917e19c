#pragma once
// The stage table: the cycle of stages in the order of play.
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/masterdata/stage_info.h"
#include "game/masterdata/table_holder.h"

namespace game {

/// Stages, loaded from the asset "StageData" (member "data").
class StageData : public TableHolder<StageData> {
 public:
  static constexpr const char* kResourceName = "StageData";

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<StageData> FromJson(const engine::Json& json);

  /// The row at `levelMapCurrent` modulo the number of rows, so the stages repeat in a cycle;
  /// nullptr for an empty table or a negative map level.
  [[nodiscard]] const StageInfo* GetStage(int levelMapCurrent) const;
  /// The number of stage rows.
  [[nodiscard]] int CountStage() const { return static_cast<int>(data.size()); }

  /// Rows in the order of play.
  std::vector<StageInfo> data;
};

}  // namespace game
