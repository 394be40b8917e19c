#pragma once
// The row of spawn buttons of the battle screen, one per unlock record of the player's age.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/model/binding_status.h"

namespace engine {
class Prefab;
}

namespace game {

class Army;
class ArmyBtn;

/// Keeps one `ArmyBtn` (copied from `armyBtn`) under itself for every record of `ArmyUnlockVM`.
class BtnArmyController : public engine::Component {
 public:
  /// Horizontal distance between two buttons of the row, in UI pixels.
  static constexpr float kButtonSpacing = 130.0f;

  explicit BtnArmyController(const engine::Prefab* buttonTemplate = nullptr) : armyBtn(buttonTemplate) {}

  /// The button template.
  const engine::Prefab* armyBtn;
  /// The buttons, in record order.
  std::vector<engine::WeakRef<ArmyBtn>> armyList;

  /// `ArmyUnlockVM` callback.
  void OnBind(std::shared_ptr<Army> army, BindingStatus status);
  /// Adds a button for the record.
  void AddArmyBtn(std::shared_ptr<Army> army);
  /// Removes the first button of the record's kind.
  void RemoveArmyBtn(std::shared_ptr<Army> army);

 protected:
  /// Binds to `ArmyUnlockVM` and adds a button for every record already there.
  void Awake() override;
  void OnDestroy() override;
  /// Keeps the shown buttons side by side.
  void LateUpdate() override;

 private:
  /// Places the shown buttons side by side from the left, in list order (hidden ones take no
  /// place, as in a horizontal layout group).
  void Layout();
  bool _bound = false;
};

}  // namespace game
