/*
 * Builds the evolution popup's object tree once and keeps it as a prefab. The builder creates the
 * frame, hangs the script on its root and hands each part it makes to the matching script field,
 * so the script never searches for its parts by name.
 */
#include "game/popup/popup_upgrade_template.h"

#include <string>

#include "engine/base/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mainmenu/army_item.h"
#include "game/popup/popup_frame.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_updrade.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

/// Portrait slots: one per unit of an age.
constexpr int kSlots = 3;
// Centre to centre: slots 200 wide leave a gap of 40.
constexpr float kSlotSpacing = 240;

GameObject* BuildPopupUpgrade(GameObject* parent) {
  const PopupFrame frame = PopupFrame::Make(Constans::PopupID::PopupUpgrade, parent, {820, 600});
  GameObject* root = frame.root;
  GameObject* view = frame.view;

  auto* script = root->AddComponent<PopupUpdrade>();
  UiFactory::Label("Title", view, "NEW AGE!", {500, 50}, {0, 262}, 34, UiFactory::kGold);
  // Parented to the root, not the view, so that the view's scaling leaves the icon's flight alone.
  auto* icon = UiFactory::Panel("Icon", root, {140, 140}, {0, 160}, engine::Color::White(), false);
  script->icon = icon->GetComponent<engine::Image>();
  script->txtName = UiFactory::Label("TxtName", view, "", {600, 60}, {0, 50}, 44, UiFactory::kGold);
  for (int i = 0; i < kSlots; ++i) {
    // Centres the row on x = 0: with three slots the middle index is 1, giving x = -240, 0 and
    // 240.
    const float x = (static_cast<float>(i) - (kSlots - 1) / 2.0f) * kSlotSpacing;
    GameObject* slot = UiFactory::Panel("ArmyItem", view, {200, 200}, {x, -95}, engine::Color{0.1f, 0.11f, 0.15f, 1},
                                        false);
    auto* item = slot->AddComponent<ArmyItem>();
    item->center = UiFactory::Element("Center", slot, {160, 160});
    script->armyItems.emplace_back(item);
  }
  engine::Button* next = UiFactory::MakeButton("BtnContinue", view, "CONTINUE", {280, 70}, {0, -245});
  next->onClick.AddListener(engine::Delegate<void()>(script, &PopupUpdrade::Close));
  script->btnContinue = next;
  return root;
}

}  // namespace

const engine::Prefab& PopupUpgradeTemplate() {
  // Built on the first call; later calls return the same object.
  static const engine::Prefab prefab(Constans::PopupID::PopupUpgrade, BuildPopupUpgrade);
  return prefab;
}

}  // namespace game
