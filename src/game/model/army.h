#pragma once
// One unit of a battle, or one unlock record of the player's current age.
#include <memory>

#include "game/common/team.h"
#include "game/masterdata/army_info.h"
#include "game/model/bindable.h"
#include "game/model/charactor.h"

namespace game {

/// A unit model, held by shared pointer. A live unit exists exactly while its model is in `ArmyVM`;
/// the unlock records of `ArmyUnlockVM` are units of the same kind that never fight.
class Army : public Charactor, public std::enable_shared_from_this<Army> {
 public:
  /// Only a fresh id (for serialisation and the view models).
  Army() = default;
  /// A unit of the row's kind for `side`: name, id and stats copied from `info`, `Hp` = `info.HP`,
  /// `isOpen` false.
  Army(const ArmyInfo& info, Team side);

  /// Key of the unit's row in `ArmyData`.
  int armyID = 0;
  /// `Enemy` or `Character` (the player's side).
  Team team = Team::None;
  /// Attack reach: the unit attacks once its target is this near.
  float rageAtk = 0;
  /// Damage dealt by one hit.
  int atk = 0;
  /// Walking speed in world units per second.
  float speed = 0;
  /// Seconds of game time between two attacks.
  float durationSkill = 0;

  /// Whether the unit kind is unlocked (false on every unit made for battle). Assigning a value
  /// keeps the bindings and notifies them.
  [[nodiscard]] Bindable<bool>& isOpen() { return _isOpen; }
  [[nodiscard]] const Bindable<bool>& isOpen() const { return _isOpen; }

  /// The unit's configuration row, or null when `armyID` has none.
  [[nodiscard]] const ArmyInfo* Info() const;

  /// One hit by `army`: nothing when HP is already 0 or less; HP -= `army.atk`; `onBehurt`; when
  /// HP is now 0 or less the model is removed from `ArmyVM` (marked destroyed, `Remove` notice).
  /// A model that is not held by a shared pointer cannot be in `ArmyVM` and is only marked.
  void CauseDamage(std::shared_ptr<Army> army) override;

 private:
  Bindable<bool> _isOpen{false};
};

}  // namespace game
