/*
 * Creates a unit from its table row and applies hits to it. Stats are copied at construction,
 * while `Info` looks the row up anew on each call.
 */
#include "game/model/army.h"

#include "game/masterdata/army_data.h"
#include "game/viewmodel/army_vm.h"

namespace game {

Army::Army(const ArmyInfo& info, Team side)
    : armyID(info.armyID),
      team(side),
      rageAtk(info.rageAtk),
      atk(info.atk),
      speed(info.speed),
      durationSkill(info.durationSkill) {
  // These belong to the base class, so the initialiser list above cannot set them.
  name = info.name;
  Hp() = info.HP;
}

const ArmyInfo* Army::Info() const {
  const ArmyData* table = ArmyData::Instance();
  return table ? table->GetInfoByID(armyID) : nullptr;
}

void Army::CauseDamage(std::shared_ptr<Army> army) {
  if (!TakeHit(army)) return;
  // The lock yields null when no shared pointer owns this unit; otherwise it gives the removal an
  // owning pointer.
  if (auto self = weak_from_this().lock()) {
    ArmyVM::Instance().RemoveModel(std::move(self));
  } else {
    Destroy();
  }
}

}  // namespace game
