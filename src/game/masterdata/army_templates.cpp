#include "game/masterdata/army_templates.h"

#include <map>
#include <memory>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/unit_skeletons.h"

namespace game {
namespace {

/// Size of a portrait in UI pixels.
constexpr engine::Vector2 kPortraitSize{160, 160};

/// The last path segment: "ArmyUI/Clubman" -> "Clubman".
std::string LeafName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::GameObject* BuildPortrait(const ArmyModel& model, engine::GameObject* parent) {
  auto* object = engine::GameObject::Create(LeafName(model.armyUI), parent);
  object->AddComponent<engine::RectTransform>(kPortraitSize);
  auto data = UnitSkeletons::For(model);
  auto* graphic = object->AddComponent<engine::SkeletonGraphic>(data);
  object->AddComponent<engine::SkeletonRenderer>(static_cast<int>(data->Slots().size()));
  auto* ui = object->AddComponent<ArmyUI>();
  ui->skeletonGraphic = graphic;
  ui->id = model.id;
  return object;
}

/// The unit's row as the table has it now (tables can be reloaded), else the row registered.
const ArmyModel& CurrentRow(const ArmyModel& registered) {
  const ArmyData* table = ArmyData::Instance();
  const ArmyModel* current = table ? table->GetModelByID(registered.id) : nullptr;
  return current && current->armyUI == registered.armyUI ? *current : registered;
}

}  // namespace

int RegisterArmyTemplates() {
  // Templates live for the process: the registry and pools refer to them by address.
  static std::map<std::string, std::unique_ptr<engine::Prefab>> templates;
  const ArmyData* table = ArmyData::Instance();
  if (!table) return 0;
  int registered = 0;
  for (const ArmyModel& model : table->armyModels) {
    auto& prefab = templates[model.armyUI];
    if (!prefab) {
      prefab = std::make_unique<engine::Prefab>(
          model.armyUI, [model](engine::GameObject* parent) { return BuildPortrait(CurrentRow(model), parent); });
    }
    engine::Resources::RegisterPrefab(model.armyUI, prefab.get());
    ++registered;
  }
  return registered;
}

}  // namespace game
