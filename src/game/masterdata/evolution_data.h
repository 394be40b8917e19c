#pragma once
// The evolution table: one row per age.
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/masterdata/evolution_info.h"
#include "game/masterdata/table_holder.h"

namespace game {

/// Ages, loaded from the asset "EvolutionData" (member "data").
class EvolutionData : public TableHolder<EvolutionData> {
 public:
  static constexpr const char* kResourceName = "EvolutionData";

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<EvolutionData> FromJson(const engine::Json& json);

  /// One row per age, in table order.
  std::vector<EvolutionInfo> data;
};

}  // namespace game
