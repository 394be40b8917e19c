/*
 * Builds the research summary popup on the shared frame and offers it as one prefab.
 */
#include "game/popup/popup_info_research_template.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popup/popup_frame.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_info_research.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

engine::GameObject* BuildInfoResearch(engine::GameObject* parent) {
  const char* id = Constans::PopupID::PopupInfoResearch;
  const PopupFrame frame = PopupFrame::Make(id, parent, {600, 400});
  engine::GameObject* root = frame.root;
  engine::GameObject* view = frame.view;
  auto* script = root->AddComponent<PopupInfoResearch>();
  UiFactory::Label("Title", view, "RESEARCH", {420, 60}, {0, 150}, 44, UiFactory::kGold);
  // The script takes this text as its format: values "5", "10" and "15" turn the first line into
  // "Unit attack: +5%".
  script->Description = UiFactory::Label("Description", view, kInfoResearchText, {520, 200}, {0, 10}, 34);
  engine::Button* close = UiFactory::MakeButton("BtnClose", view, "X", {64, 64}, {260, 160});
  // The button sits under the script's root, so both belong to one popup instance.
  close->onClick.AddListener({script, &PopupInfoResearch::Close});
  return root;
}

}  // namespace

const engine::Prefab& PopupInfoResearchTemplate() {
  // Built on the first call; later calls return a reference to the same prefab.
  static const engine::Prefab prefab(Constans::PopupID::PopupInfoResearch, BuildInfoResearch);
  return prefab;
}

}  // namespace game
