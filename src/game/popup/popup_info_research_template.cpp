#include "game/popup/popup_info_research_template.h"

#include "engine/game_object.h"
#include "engine/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_info_research.h"
#include "game/popup/popup_scale_animation.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

engine::GameObject* BuildInfoResearch(engine::GameObject* parent) {
  const char* id = Constans::PopupID::PopupInfoResearch;
  engine::GameObject* root = UiFactory::Stretch(id, parent);
  auto* controller = root->AddComponent<PopupController>();
  controller->PopupID = id;
  controller->_blur = UiFactory::Blocker("Blur", root, UiFactory::kBackdrop)->GetComponent<engine::Image>();
  engine::GameObject* view = UiFactory::Panel("View", root, {600, 400}, {}, UiFactory::kPanel);
  controller->_view = view;
  root->AddComponent<PopupScaleAnimation>();
  auto* script = root->AddComponent<PopupInfoResearch>();
  UiFactory::Label("Title", view, "RESEARCH", {420, 60}, {0, 150}, 44, UiFactory::kGold);
  script->Description = UiFactory::Label("Description", view, kInfoResearchText, {520, 200}, {0, 10}, 34);
  engine::Button* close = UiFactory::MakeButton("BtnClose", view, "X", {64, 64}, {260, 160});
  close->onClick.AddListener({script, &PopupInfoResearch::Close});
  return root;
}

}  // namespace

const engine::Prefab& PopupInfoResearchTemplate() {
  static const engine::Prefab prefab(Constans::PopupID::PopupInfoResearch, BuildInfoResearch);
  return prefab;
}

}  // namespace game
