#pragma once
// The unit table: balance rows and presentation rows of every unit kind.
#include <vector>

#include "engine/json.h"
#include "engine/result.h"
#include "game/masterdata/army_info.h"
#include "game/masterdata/army_model.h"
#include "game/masterdata/table_holder.h"

namespace game {

/// Unit table, loaded from the asset "armyData" (members "_armyInfos" and "armyModels").
class ArmyData : public TableHolder<ArmyData> {
 public:
  static constexpr const char* kResourceName = "armyData";

  /// Reads a table from its asset form.
  [[nodiscard]] static engine::Result<ArmyData> FromJson(const engine::Json& json);

  /// Every unit kind, in table order.
  [[nodiscard]] const std::vector<ArmyInfo>& ArmyInfos() const { return _armyInfos; }
  /// The first unit row with this `armyID`, or nullptr.
  [[nodiscard]] const ArmyInfo* GetInfoByID(int armyID) const;
  /// The first presentation row with this `id`, or nullptr.
  [[nodiscard]] const ArmyModel* GetModelByID(int armyID) const;

  /// Presentation rows, in table order.
  std::vector<ArmyModel> armyModels;

 private:
  std::vector<ArmyInfo> _armyInfos;
};

}  // namespace game
