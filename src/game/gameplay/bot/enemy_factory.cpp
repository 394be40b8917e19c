/*
 * Turns a unit type id into a live enemy model, or logs and returns null when the table or its row
 * is missing.
 */
#include "game/gameplay/bot/enemy_factory.h"

#include <string>

#include "engine/base/log.h"
#include "game/masterdata/army_data.h"
#include "game/model/army.h"
#include "game/model/army_scaling.h"
#include "game/viewmodel/army_vm.h"

namespace game {

std::shared_ptr<Army> EnemyFactory::Spawn(int armyID, float percentMap) {
  const ArmyData* table = ArmyData::Instance();
  const ArmyInfo* info = table ? table->GetInfoByID(armyID) : nullptr;
  if (!info) {
    engine::Log::Error("Bot: no unit with armyID " + std::to_string(armyID));
    return nullptr;
  }
  auto model = std::make_shared<Army>(*info, Team::Enemy);
  // Scaling comes before `AddModel`, so whatever reacts to the new unit sees its final values.
  ArmyScaling::ApplyPercentMap(*model, percentMap);
  ArmyVM::Instance().AddModel(model);
  return model;
}

}  // namespace game
