#pragma once
// The unit table: balance rows and presentation rows of every unit kind.
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "game/masterdata/army_info.h"
#include "game/masterdata/army_model.h"
#include "game/masterdata/table_holder.h"

namespace engine {
class Prefab;
}

namespace game {

class ArmyUI;
class ArmyView;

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

  /// A new portrait of the unit: an instance of its `armyUI` template (registered with
  /// `RegisterArmyTemplates`), handed the unit's row with `ArmyUI::SetCharactor`. Null, with no
  /// object made, when the unit has no presentation row; null (logged) when the template is
  /// missing or has no `ArmyUI`.
  [[nodiscard]] ArmyUI* CreateArmyUI(int id) const;
  /// A new battle view of the unit: an instance of its `armyView` template, handed the unit's row
  /// with `ArmyView::SetCharactor` (so it shows its run animation). Null, with no object made, when
  /// the unit has no presentation row; null (logged) when the template is missing or has no view.
  [[nodiscard]] ArmyView* CreateArmyView(int id) const;
  /// The same, taken from the scene's object pool keyed by the `armyView` template (a new copy
  /// when the pool has no idle one, or a new instance when the scene has no pool).
  [[nodiscard]] ArmyView* CreateArmyViewWithPool(int id) const;
  /// The registered `armyView` template of the unit, or null.
  [[nodiscard]] const engine::Prefab* ArmyViewTemplate(int id) const;

  /// Presentation rows, in table order.
  std::vector<ArmyModel> armyModels;

 private:
  std::vector<ArmyInfo> _armyInfos;
};

}  // namespace game
