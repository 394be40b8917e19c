// The unit table's factories of scene objects: the menu portrait of a unit.
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_data.h"

namespace game {

ArmyUI* ArmyData::CreateArmyUI(int id) const {
  const ArmyModel* model = GetModelByID(id);
  if (!model) return nullptr;
  // The row's template name is resolved before anything is instantiated, so a missing template
  // leaves no object behind.
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(model->armyUI);
  if (!prefab) {
    engine::Log::Error("ArmyData: no portrait template \"" + model->armyUI + "\" for unit " + std::to_string(id));
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(*prefab);
  ArmyUI* ui = object ? object->GetComponent<ArmyUI>() : nullptr;
  if (!ui) {
    engine::Log::Error("ArmyData: the template \"" + model->armyUI + "\" has no ArmyUI");
    // Here the instance already exists, so it is destroyed rather than left in the scene without
    // an owner.
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  // The portrait gets its row before the caller sees it.
  ui->SetCharactor(*model);
  return ui;
}

}  // namespace game
