// The unit table's factories of battle views: a new view, or one from the scene's object pool.
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "game/common/pool_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/masterdata/army_data.h"

namespace game {
namespace {

/// The copy's view, handed the unit's row; a copy without a view is logged and destroyed.
ArmyView* HandOut(engine::GameObject* copy, const ArmyModel& model) {
  ArmyView* view = copy ? copy->GetComponent<ArmyView>() : nullptr;
  if (!view) {
    engine::Log::Error("ArmyData: the template \"" + model.armyView + "\" has no ArmyView");
    if (copy) engine::GameObject::Destroy(copy);
    return nullptr;
  }
  view->SetCharactor(model);
  return view;
}

}  // namespace

const engine::Prefab* ArmyData::ArmyViewTemplate(int id) const {
  const ArmyModel* model = GetModelByID(id);
  return model ? engine::Resources::LoadPrefab(model->armyView) : nullptr;
}

ArmyView* ArmyData::CreateArmyView(int id) const {
  const ArmyModel* model = GetModelByID(id);
  if (!model) return nullptr;
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(model->armyView);
  if (!prefab) {
    engine::Log::Error("ArmyData: no view template \"" + model->armyView + "\" for unit " + std::to_string(id));
    return nullptr;
  }
  return HandOut(engine::Instantiate(*prefab), *model);
}

ArmyView* ArmyData::CreateArmyViewWithPool(int id) const {
  const ArmyModel* model = GetModelByID(id);
  if (!model) return nullptr;
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return CreateArmyView(id);
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(model->armyView);
  if (!prefab) {
    engine::Log::Error("ArmyData: no view template \"" + model->armyView + "\" for unit " + std::to_string(id));
    return nullptr;
  }
  return HandOut(pool->Spawn(prefab), *model);
}

}  // namespace game
