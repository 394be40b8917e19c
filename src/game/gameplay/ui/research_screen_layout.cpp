/*
 * Builds the research screen and the research badge in code. BuildResearchScreen creates the root
 * object with its UIResearch component, then passes both to helpers that create the ladder and the
 * buy button and store the pieces in the component's fields. Screen-level elements are placed
 * through FromCentre, while the parts inside a panel or button use offsets from that parent.
 */
#include "game/gameplay/ui/research_screen_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/show_noti_research.h"
#include "game/gameplay/ui/ui_research.h"
#include "game/gameplay/ui/ui_research_button.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Click = engine::Delegate<void()>;

// Its points are measured from the lower left of the screen: the backdrop, 1280 by 640 at {640,
// 320}, covers x 0 to 1280 and y 0 to 640.
constexpr auto FromCentre = UiFactory::FromCentre;

// The ladder is laid out in its own 298-unit rows and drawn at this scale.
constexpr float kLadderScale = 0.52f;
constexpr float kLadderWidth = 560;
// Three rows fit in the viewport. At 298 units each that is 894 units, drawn about 465 high, so
// around the centre y of 340 the ladder reaches from about 108 to 572.
constexpr float kLadderHeight = 3 * UIResearch::kRowHeight;
constexpr Vector2 kLadderPoint{420, 340};

// Builds one row of the ladder as a template. The panel is 28 units shorter than a row, which
// leaves a gap between rows stacked one row height apart.
GameObject* BuildRow(GameObject* parent) {
  GameObject* go = UiFactory::Panel(GamePlayScene::kResearchRow, parent,
                                    {kLadderWidth - 40, UIResearch::kRowHeight - 28}, {}, Color::White(), false);
  auto* row = go->AddComponent<UIResearchButton>();
  row->bg = go->GetComponent<engine::Image>();
  row->sprDefaul = "research_todo";
  row->sprSelected = "research_done";
  row->bg->SetSprite(row->sprDefaul);
  row->icon = UiFactory::Panel("Icon", go, {200, 200}, {-140, 0}, Color::White(), false)->GetComponent<engine::Image>();
  // iconTypes and typeNames are parallel lists (attack, HP, base HP); a change to the order of one
  // must be made in the other too.
  row->iconTypes = {"icon_research_attack", "icon_research_hp", "icon_research_base"};
  row->txtType = UiFactory::Label("TxtType", go, "", {280, 120}, {110, 0}, 64);
  row->typeNames = {"ATTACK", "HP", "BASE HP"};
  return go;
}

const engine::Prefab& RowTemplate() {
  // Being a function-local static, the prefab is created on the first call and lives until the
  // program ends, so the address stored in research->researchButton stays valid for every screen
  // built.
  static const engine::Prefab prefab(GamePlayScene::kResearchRow, BuildRow);
  return prefab;
}

void BuildLadder(GameObject* screen, UIResearch* research) {
  GameObject* ladder = UiFactory::Element("Ladder", screen, {kLadderWidth + 120, kLadderHeight},
                                          FromCentre(kLadderPoint));
  ladder->transform()->SetLocalScale({kLadderScale, kLadderScale, 1});
  // The bar's track on the left; the bar grows upward from its bottom.
  GameObject* track = UiFactory::Panel("ResearchBar", ladder, {44, kLadderHeight}, {-(kLadderWidth / 2) - 20, 0},
                                       Color{0.08f, 0.08f, 0.1f, 1}, false);
  GameObject* bar = UiFactory::Panel(GamePlayScene::kResearchProcess, track, {44, 0}, {}, UiFactory::kGem, false);
  auto* barRect = bar->GetComponent<engine::RectTransform>();
  // Anchors and pivot all lie on the middle of the track's bottom edge, so changing the height
  // moves only the bar's top. Height 0 shows nothing, and 298 fills a third of the 894-unit track.
  barRect->SetAnchorMin({0.5f, 0});
  barRect->SetAnchorMax({0.5f, 0});
  barRect->SetPivot({0.5f, 0});
  barRect->SetAnchoredPosition({0, 0});
  research->researchProcess = barRect;
  // The rows scroll inside a clipped viewport.
  GameObject* viewport = UiFactory::Panel("Viewport", ladder, {kLadderWidth, kLadderHeight}, {40, 0},
                                          Color{0.12f, 0.13f, 0.18f, 0.9f}, false);
  viewport->AddComponent<engine::RectMask2D>();
  GameObject* content = UiFactory::Element(GamePlayScene::kResearchContent, viewport, {kLadderWidth, kLadderHeight});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  // Anchors and pivot lie on the top edge, so the content starts level with the viewport's top and
  // extra height extends downward. Raising its y position brings lower rows into view.
  contentRect->SetAnchorMin({0.5f, 1});
  contentRect->SetAnchorMax({0.5f, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetAnchoredPosition({0, 0});
  research->content = contentRect;
  research->researchButton = &RowTemplate();
}

void BuildBuyButton(GameObject* screen, UIResearch* research) {
  engine::Text* caption = nullptr;
  engine::Button* buy = UiFactory::MakeButton(GamePlayScene::kBtnResearch, screen, "RESEARCH", {320, 110},
                                              FromCentre({940, 330}), UiFactory::kButton, &caption);
  // The caption moves up to leave the lower half to the gem icon and the price. The 36-unit icon
  // centred at -26 spans -44 to -8, inside the button's bottom edge at -55.
  caption->transform()->SetLocalPosition({0, 22, 0});
  GameObject* icon = UiFactory::Panel("IconGem", buy->gameObject(), {36, 36}, {-28, -26}, UiFactory::kGem, false);
  icon->GetComponent<engine::Image>()->SetSprite("icon_gem");
  research->txtMoney = UiFactory::Label("TxtMoney", buy->gameObject(), "", {80, 44}, {22, -26}, 34);
  // Unlike the screen's other buttons, this one gets no listener here; the component just receives
  // the button.
  research->btnResearch = buy;
}

}  // namespace

// The construction scope lasts until the return, so the fields the helpers fill are also set
// before anything wakes. The backdrop has to stay the first child: later siblings are drawn over
// earlier ones, and moved further down it would cover the ladder.
UIResearch* BuildResearchScreen(GameObject* canvas) {
  engine::World::ConstructionScope scope;  // the screen wakes once every field is set
  GameObject* go = UiFactory::Stretch(GamePlayScene::kUIResearch, canvas);
  auto* research = go->AddComponent<UIResearch>();
  // An opaque backdrop below the currency bar, so the battlefield does not show through.
  UiFactory::Panel("Backdrop", go, {1280, 640}, FromCentre({640, 320}), Color{0.1f, 0.11f, 0.15f, 1}, false);
  UiFactory::Label("Title", go, "RESEARCH", {500, 70}, FromCentre({940, 575}), 52, UiFactory::kGold);
  // {0} marks the place of the percentage. The order here is base HP, unit attack, unit HP, which
  // differs from the row template's lists.
  research->researchTexts = {"Base HP +{0}%", "Unit attack +{0}%", "Unit HP +{0}%"};
  BuildLadder(go, research);
  UiFactory::Label("TxtNext", go, "NEXT RESEARCH", {560, 44}, FromCentre({940, 510}), 30);
  research->txtDetail = UiFactory::Label("TxtDetail", go, "", {560, 80}, FromCentre({940, 450}), 46, UiFactory::kGold);
  BuildBuyButton(go, research);
  UiFactory::MakeButton(GamePlayScene::kBtnInfo, go, "INFO", {200, 72}, FromCentre({820, 190}), UiFactory::kButtonMuted)
      ->onClick.AddListener(Click(research, &UIResearch::ShowInfo));
  UiFactory::MakeButton(GamePlayScene::kBtnShop, go, "SHOP", {200, 72}, FromCentre({1060, 190}), UiFactory::kGem)
      ->onClick.AddListener(Click(research, &UIResearch::SwitchShop));
  UiFactory::MakeButton(GamePlayScene::kBackButton, go, "BACK", {160, 64}, FromCentre({110, 580}),
                        UiFactory::kButtonMuted)
      ->onClick.AddListener(Click(research, &UIResearch::OnBack));
  return research;
}

// No construction scope is opened here, so ShowNotiResearch may wake as soon as it is added,
// unless the caller holds one. It is added last, when the panel and its label already exist.
GameObject* BuildNotiResearch(GameObject* parent, Vector2 position) {
  GameObject* go = UiFactory::Panel(GamePlayScene::kNotiResearch, parent, {36, 36}, position,
                                    Color{0.9f, 0.2f, 0.2f, 1}, false);
  UiFactory::Label("TxtNoti", go, "!", {36, 36}, {}, 28);
  go->AddComponent<ShowNotiResearch>();
  return go;
}

}  // namespace game
