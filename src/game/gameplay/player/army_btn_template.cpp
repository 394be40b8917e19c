/*
 * Builds the prefab of a spawn button: a panel button with an ArmyBtn whose click, model holder
 * and price tag are wired up here, leaving the unit itself to be set on each copy.
 */
#include "game/gameplay/player/army_btn_template.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/player/army_btn.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

engine::GameObject* Build(engine::GameObject* parent) {
  // 130 - 10 = 120, so neighbours placed kButtonSpacing apart keep a gap of 10.
  const float size = BtnArmyController::kButtonSpacing - 10.0f;
  engine::Button* button = UiFactory::MakeButton("ArmyBtn", parent, "", {size, size}, {}, UiFactory::kPanel);
  engine::GameObject* go = button->gameObject();
  auto* armyBtn = go->AddComponent<ArmyBtn>();
  armyBtn->btnBuy = button;
  armyBtn->containerModel = UiFactory::Element("Container", go, {size - 20, size - 40}, {0, 12})->transform();
  // The offset is -120 / 2 + 18 = -42; being derived from size, it follows a change of the
  // spacing.
  armyBtn->meatRequire = UiFactory::PriceTag("MeatRequire", go, UiFactory::kMeatIcon, "", {84, 28}, {0, -size / 2 + 18},
                                             24);
  button->onClick.AddListener({armyBtn, &ArmyBtn::SpamArmy});
  return go;
}

}  // namespace

const engine::Prefab& ArmyBtnTemplate() {
  static const engine::Prefab prefab("ArmyBtn", Build);
  return prefab;
}

}  // namespace game
