/*
 * Builds the object tree of the upgrades screen and the small notification badge in code.
 * BuildUpgradeScreen makes the root with its UIUpgrade component, then a pager with two pages, the
 * tab bar and the page contents. The helpers return the button they make and pass its labels back
 * through out parameters, and the caller stores these in the public fields of the screen, which
 * writes to them later. Clicks go back to UIUpgrade methods, while the tabs reach the pager
 * through BtnSwitchUpgrade. Unit rows are not made here: the screen receives a template for them
 * and a container to hold them.
 */
#include "game/gameplay/ui/upgrade_screen_layout.h"

#include <string>

#include "engine/base/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/home/home_layer_templates.h"
#include "game/gameplay/player/ui/btn_switch_upgrade.h"
#include "game/gameplay/player/ui/show_noti_uprade.h"
#include "game/gameplay/player/ui/ui_item_evolve.h"
#include "game/gameplay/ui/row_layout.h"
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/mainmenu/army_upgrade_item.h"
#include "game/panel/panel_manager.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Click = engine::Delegate<void()>;

// Face colour of the cards. The darker kSlot marks the wells that hold pictures, and kMuted is for
// secondary text.
constexpr Color kCard{0.22f, 0.25f, 0.33f, 1};
constexpr Color kSlot{0.1f, 0.11f, 0.15f, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
/// World units of the base picture to screen pixels.
constexpr float kHomeLayerScale = 44;
/// Distance between the centres of two unit rows.
constexpr float kRowSpacing = 360;
// Width of a page and also the x offset of the second one, so the pages lie side by side: the
// first spans -640 to 640, the second 640 to 1920.
constexpr float kPageWidth = 1280;

/// A buy button: its caption on the upper line, the coin icon and the price (returned) below.
engine::Button* BuyButton(const std::string& name, GameObject* parent, const std::string& caption, Vector2 size,
                          Vector2 position, engine::Text** price) {
  engine::Text* label = nullptr;
  engine::Button* button = UiFactory::MakeButton(name, parent, caption, size, position, UiFactory::kButton, &label);
  // The caption gives up the lower half of the button to the coin and the price. On a 220 x 96
  // button it becomes 48 high and is centred at y 24, while the price line is centred at y -24.
  label->GetComponent<engine::RectTransform>()->SetSizeDelta({size.x, size.y / 2});
  label->transform()->SetLocalPosition({0, size.y / 4, 0});
  label->SetFontSize(26);
  GameObject* icon = UiFactory::Panel("IconCoin", button->gameObject(), {34, 34}, {-42, -size.y / 4}, UiFactory::kGold,
                                      false);
  icon->GetComponent<engine::Image>()->SetSprite("icon_coin");
  *price = UiFactory::Label("Price", button->gameObject(), "", {120, size.y / 2}, {30, -size.y / 4}, 30);
  return button;
}

/// A card of one upgrade track: its title, its description, the effect text and the buy button.
engine::Button* TrackCard(const char* name, GameObject* page, Vector2 position, const std::string& title,
                          const std::string& description, const char* buttonName, engine::Text** effect,
                          engine::Text** price) {
  GameObject* card = UiFactory::Panel(name, page, {580, 230}, position, kCard, false);
  // The texts form a left column 300 wide around x -120, so from -270 to 30. The button, 220 wide
  // around x 160, starts at 50, which leaves a gap of 20.
  UiFactory::Label("Title", card, title, {300, 50}, {-120, 72}, 36, UiFactory::kGold);
  UiFactory::Label("Description", card, description, {300, 36}, {-120, 28}, 22, kMuted);
  *effect = UiFactory::Label("Effect", card, "", {300, 70}, {-120, -45}, 48);
  return BuyButton(buttonName, card, "UPGRADE", {220, 96}, {160, -40}, price);
}

// One side of the old-to-new age comparison. The picture and the name start blank, and whoever
// fills the card reaches them through the two fields of UIItemEvolve.
UIItemEvolve* EvolutionCard(const char* name, GameObject* parent, Vector2 position) {
  GameObject* card = UiFactory::Panel(name, parent, {190, 200}, position, kSlot, false);
  auto* evolve = card->AddComponent<UIItemEvolve>();
  evolve->image =
      UiFactory::Panel("Image", card, {130, 130}, {0, 22}, Color::White(), false)->GetComponent<engine::Image>();
  evolve->txtname = UiFactory::Label("TxtName", card, "", {190, 40}, {0, -72}, 24);
  return evolve;
}

// The locals effect and price are reused: a later card overwrites them, so they must be copied
// into the screen's fields before the next card is made.
void BuildUpgradePage(GameObject* page, UIUpgrade* screen) {
  engine::Text* effect = nullptr;
  engine::Text* price = nullptr;
  // The two track cards are 230 high and centred at y 128 and -128, so they end at 243 and -243
  // with a gap of 26 between them. That matches the 486 height of the age card beside them; change
  // these sizes together.
  screen->btnUpgradeMeat = TrackCard("FoodCard", page, {-325, 128}, "FOOD", "Meat refill per second", "BtnUpgradeMeat",
                                     &effect, &price);
  screen->meatUpgrade = effect;
  screen->moneyMeat = price;
  screen->btnUpgradeMeat->onClick.AddListener(Click(screen, &UIUpgrade::UpgradeFood));
  screen->btnUpgradeBaseHP = TrackCard("BaseHPCard", page, {-325, -128}, "BASE HP", "Extra HP of your base",
                                       "BtnUpgradeBaseHP", &effect, &price);
  screen->baseHPUpgrade = effect;
  screen->moneyBaseHP = price;
  screen->btnUpgradeBaseHP->onClick.AddListener(Click(screen, &UIUpgrade::UpgradeBaseHP));

  GameObject* age = UiFactory::Panel("AgeCard", page, {620, 486}, {305, 0}, kCard, false);
  UiFactory::Label("Title", age, "EVOLUTION", {400, 50}, {0, 208}, 36, UiFactory::kGold);
  screen->oldEvoloment = EvolutionCard("OldEvoloment", age, {-190, 78});
  // The screen keeps the arrow's game object and not its Text, so the arrow can be switched as a
  // whole.
  screen->arrouwEvoloment =
      UiFactory::Label("ArrowEvoloment", age, "\xE2\x86\x92", {100, 80}, {0, 78}, 64)->gameObject();
  screen->newEvoloment = EvolutionCard("NewEvoloment", age, {190, 78});
  GameObject* home = UiFactory::Panel("HomePicture", age, {190, 170}, {-190, -148}, kSlot, false);
  // An anchor without a size of its own. Its scale enlarges whatever is parented to it, so a part
  // 2 world units wide shows 88 pixels wide. It sits 40 below the middle of the slot.
  GameObject* icon = UiFactory::Element("IconHomeLayer", home, {0, 0}, {0, -40});
  icon->transform()->SetLocalScale({kHomeLayerScale, kHomeLayerScale, 1});
  screen->iconHomeLayer = icon;
  // The age card has no effect label, so only the price comes back; effect still points at the
  // base-HP text here.
  screen->btnUpgradeAge = BuyButton("BtnUpgradeAge", age, "EVOLVE", {260, 110}, {150, -148}, &price);
  screen->moneyAge = price;
  screen->btnUpgradeAge->onClick.AddListener(Click(screen, &UIUpgrade::UpgradeAge));
}

/// The tab bar: the highlight behind the selected tab, then one tab per page.
void BuildTabs(GameObject* root, PanelManager* pages) {
  GameObject* bar = UiFactory::Element("BtnSwitchUpgrade", root, {480, 80}, {20, 225});
  auto* tabs = bar->AddComponent<BtnSwitchUpgrade>();
  tabs->panelManager = pages;
  // Made before the tabs, so that it comes first among the bar's children and stays behind them.
  // It measures 232 x 76 against a tab's 220 x 64, which leaves a rim of 6 pixels, and it starts
  // at x -120, over the first tab.
  tabs->btnSwitch = UiFactory::Panel("TabHighlight", bar, {232, 76}, {-120, 0}, UiFactory::kGold, false);
  const char* labels[] = {"UPGRADE", "ARMY"};
  // The index is the page number: labels, tab positions, SwitchPanel and the order of listPanel in
  // BuildUpgradeScreen must agree on 0 for upgrades and 1 for the army.
  for (int i = 0; i < 2; ++i) {
    const std::string name = std::string("BtnTab") + (i == 0 ? "Upgrade" : "Army");
    engine::Button* tab = UiFactory::MakeButton(name, bar, labels[i], {220, 64}, {i == 0 ? -120.f : 120.f, 0},
                                                UiFactory::kButtonMuted);
    // The index is captured by value because the loop variable is gone by the time of a click. The
    // number in the delegate's name keeps the listeners of the two tabs distinct.
    tab->onClick.AddListener(Click(tabs, "SwitchPanel" + std::to_string(i), [tabs, i] { tabs->SwitchPanel(i); }));
    tabs->tabs.emplace_back(tab->gameObject());
  }
}

// Builds one unit row with empty texts. ArmyUpgradeItem::SetData later writes the name and the
// price, and parents the portrait to armyViewContaner.
GameObject* BuildRow(GameObject* parent) {
  GameObject* row = UiFactory::Panel("ArmyUpgradeItem", parent, {320, 440}, {}, kCard, false);
  auto* item = row->AddComponent<ArmyUpgradeItem>();
  UiFactory::Panel("PortraitBack", row, {200, 200}, {0, 90}, kSlot, false);
  item->armyViewContaner = UiFactory::Element("ArmyView", row, {160, 160}, {0, 90});
  item->armyName = UiFactory::Label("ArmyName", row, "", {300, 50}, {0, -40}, 34, UiFactory::kGold);
  // Seen once the unit is unlocked and its button hides.
  UiFactory::Label("TxtUnlocked", row, "UNLOCKED", {260, 50}, {0, -140}, 30, kMuted);
  engine::Text* price = nullptr;
  // Shares its centre with the "UNLOCKED" label and is made after it, so the button covers the
  // text until ArmyUpgradeItem::OpenBtn deactivates it.
  engine::Button* unlock = BuyButton("BtnUpdrade", row, "UNLOCK", {240, 100}, {0, -140}, &price);
  item->btnUpdrade = unlock;
  item->moneyUpgrade = price;
  return row;
}

}  // namespace

// The local static is made at the first call and keeps one address, which the screen can therefore
// hold as a plain pointer.
const engine::Prefab& ArmyUpgradeItemTemplate() {
  static const engine::Prefab prefab("ArmyUpgradeItem", BuildRow);
  return prefab;
}

UIUpgrade* BuildUpgradeScreen(GameObject* canvas) {
  // The screen binds and fills itself when it wakes, so every field is set first.
  engine::World::ConstructionScope scope;
  GameObject* root = UiFactory::Stretch("UIUpgrade", canvas);
  auto* screen = root->AddComponent<UIUpgrade>();
  // Made first so that the rest of the screen lies over it. It spans y -360 to 280, enough for the
  // top row around y 225 and the pages, which reach from -335 to 165.
  UiFactory::Panel("Background", root, {1280, 640}, {0, -40}, Color{0.16f, 0.18f, 0.24f, 1});
  engine::Button* back = UiFactory::MakeButton(GamePlayScene::kBackButton, root, "BACK", {160, 64}, {-545, 225},
                                               UiFactory::kButtonMuted);
  back->onClick.AddListener(Click(screen, &UIUpgrade::Back));

  GameObject* pager = UiFactory::Element("Pages", root, {kPageWidth, 500}, {0, -85});
  auto* pages = pager->AddComponent<PanelManager>();
  GameObject* upgradePage = UiFactory::Element("PageUpgrade", pager, {kPageWidth, 500}, {0, 0});
  GameObject* armyPage = UiFactory::Element("PageArmy", pager, {kPageWidth, 500}, {kPageWidth, 0});
  // The position in this list is the page number that the tabs pass on, so a new page needs its
  // tab at the same index.
  pages->listPanel = {upgradePage->GetComponent<engine::RectTransform>(),
                      armyPage->GetComponent<engine::RectTransform>()};
  BuildTabs(root, pages);
  BuildUpgradePage(upgradePage, screen);

  GameObject* container = UiFactory::Element("ArmyContainer", armyPage, {kPageWidth, 440});
  // A row is 320 wide and the centres are 360 apart, which leaves 40 between neighbours.
  container->AddComponent<RowLayout>(kRowSpacing);
  screen->armyContainer = container;
  screen->armyUpgradeItem = &ArmyUpgradeItemTemplate();
  screen->homeLayers = HomeLayerTemplates(Team::Character);
  return screen;
}

// The scope covers the whole construction, so the label and the ShowNotiUprade component are in
// place before the badge wakes.
GameObject* BuildNotiUpgrade(GameObject* parent, Vector2 position) {
  engine::World::ConstructionScope scope;
  GameObject* badge = UiFactory::Panel("NotiUpgrade", parent, {40, 40}, position, Color{0.9f, 0.2f, 0.2f, 1}, false);
  UiFactory::Label("Text", badge, "!", {40, 40}, {}, 30);
  badge->AddComponent<ShowNotiUprade>();
  return badge;
}

}  // namespace game
