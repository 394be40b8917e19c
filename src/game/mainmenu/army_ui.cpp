/*
 * Holds the unit a portrait stands for, dresses its figure and looks up the unit's data by id.
 */
#include "game/mainmenu/army_ui.h"

#include "game/masterdata/army_data.h"

namespace game {

const ArmyInfo* ArmyUI::InFor() const {
  const ArmyData* table = ArmyData::Instance();
  return table ? table->GetInfoByID(id) : nullptr;
}

void ArmyUI::SetCharactor(const ArmyModel& model) {
  armyModel = model;
  id = model.id;
  engine::SkeletonGraphic* graphic = skeletonGraphic.get();
  // The model and id are kept even without a figure, so InFor still works.
  if (!graphic) return;
  graphic->state()->SetAnimation(0, armyModel.animIdle, true);
  graphic->skeleton()->SetSkin(armyModel.skinName);
}

}  // namespace game
