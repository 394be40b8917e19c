/*
 * Builds the "GamePlay" scene entirely in code and registers it with the sounds and templates it
 * uses. Registration hands `BuildGamePlay` to the scene manager, and loading the scene by name
 * runs it: the world first, then the canvas. The world half creates the controllers, the two bases
 * and the enemy's bot; the canvas half creates the screens and, at the end, the `UIControlManager`
 * that receives pointers to them. The builders pass plain pointers to objects held by the scene
 * tree, and several steps depend on their order, because components subscribe to events as they
 * are created.
 */
#include "game/gameplay/gameplay_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/game_sounds.h"
#include "game/common/pool_manager.h"
#include "game/gameplay/army/hp_bar_helper.h"
#include "game/gameplay/army/unit_templates.h"
#include "game/gameplay/bot/bot_manager.h"
#include "game/gameplay/bot/bot_spawn_enemies.h"
#include "game/gameplay/bot/bot_templates.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/home/home_layer_templates.h"
#include "game/gameplay/home/home_manager.h"
#include "game/gameplay/player/army_btn_template.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/gameplay/player/buy_meat.h"
#include "game/gameplay/player/meat_control.h"
#include "game/gameplay/player/meat_manager.h"
#include "game/gameplay/player/ui/auto_show_button.h"
#include "game/gameplay/ui/back_key_handler.h"
#include "game/gameplay/ui/btn_speed_game_play.h"
#include "game/gameplay/ui/research_screen_layout.h"
#include "game/gameplay/ui/shop_screen_layout.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_home.h"
#include "game/gameplay/ui/ui_research.h"
#include "game/gameplay/ui/ui_shop.h"
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/gameplay/ui/upgrade_screen_layout.h"
#include "game/masterdata/army_templates.h"
#include "game/popup/ads_reward_popup_templates.h"
#include "game/popup/popup_layer.h"
#include "game/popup/ui_factory.h"
#include "sdk/ads/show_hide_ads.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr auto FromCentre = UiFactory::FromCentre;

/// The slider template of the units' HP bars (world units).
engine::Prefab& HpBarTemplate() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // address given to `Resources` stays valid across scene loads. The lambda receives the parent,
  // so each bar can be made under whichever object asks for it.
  static engine::Prefab prefab(HPBarHelper::kTemplateName, [](GameObject* parent) {
    return UiFactory::Bar("HPBar", parent, {0.9f, 0.1f}, {}, 0, 1, engine::Color{0.3f, 0.9f, 0.3f, 1})->gameObject();
  });
  return prefab;
}

// --- world ---------------------------------------------------------------------------------

HomeManager* BuildBase(const char* name, GameObject* world, Team team, float x) {
  // Both bases come from this one builder and differ only in name, team, x position, layer
  // templates and bar colour. The label and bar are children of the base, so their offsets are
  // relative to it.
  GameObject* go = GameObject::Create(name, world);
  go->transform()->SetLocalPosition({x, 0, 0});
  // The team goes in through the constructor, so the component knows its side from the start. The
  // layers, label and slider are assigned only after `AddComponent` returns, so the constructor
  // must not use them.
  auto* home = go->AddComponent<HomeManager>(team);
  home->homeLayers = HomeLayerTemplates(team);
  home->txtHp = UiFactory::Label("HpText", go, "", {2.4f, 0.4f}, {0, 2.7f}, 0.4f);
  // The bar sits 0.4 below the label. Their half heights, 0.2 for the label and 0.11 for the bar,
  // add up to 0.31, so the two do not overlap.
  home->hpSlider = UiFactory::Bar("HpBar", go, {2.4f, 0.22f}, {0, 2.3f}, 0, 1,
                                  team == Team::Character ? UiFactory::kGem : engine::Color{1, 0.35f, 0.3f, 1});
  return home;
}

void BuildWorld() {
  GameObject* world = GameObject::Create(GamePlayScene::kWorld);
  // The pointer is not kept; the tag is what lets other code find this root.
  GameObject::Create(GamePlayScene::kHpBarRoot, world)->SetTag(GamePlayScene::kUITag);
  GameObject::Create(GamePlayScene::kPoolManager)->AddComponent<PoolManager>();
  // The controllers register on the bus before the bases and the bot, so at a battle start the
  // unit list is emptied before the first enemy is sent.
  GameObject::Create(GamePlayScene::kGameManager)->AddComponent<GameManager>();
  GameObject::Create(GamePlayScene::kMeatManager)->AddComponent<MeatManager>();
  // The audio manager can come after `GameManager`, which looks it up inside its battle handlers
  // and not while waking.
  BuildAudioManager(nullptr);

  BuildBase(GamePlayScene::kHomeCharacter, world, Team::Character, GamePlayScene::kHomeCharacterX);
  // Only the enemy base's pointer is kept, because the bot hangs from it: `BotManager` on a child
  // object, `BotSpawnEnemies` on the base itself.
  HomeManager* enemy = BuildBase(GamePlayScene::kHomeEnemy, world, Team::Enemy, GamePlayScene::kHomeEnemyX);
  auto* bot = GameObject::Create(GamePlayScene::kBotManager, enemy->gameObject())->AddComponent<BotManager>();
  bot->botLevel = BotTemplates();
  auto* waves = enemy->gameObject()->AddComponent<BotSpawnEnemies>();
  waves->homeManager = enemy;
}

// --- UI ------------------------------------------------------------------------------------

/// A navigation button of the home screen.
engine::Button* NavigationButton(const char* name, GameObject* home, const char* text, Vector2 point) {
  // The fixed size also matters to the badges: the upgrade and research buttons share one
  // `kBadgeOffset`, which lands on the same corner only while both buttons are equally large.
  return UiFactory::MakeButton(name, home, text, {240, 80}, FromCentre(point), UiFactory::kButtonMuted);
}

// Both gift buttons start hidden, and `home` gets a handle to each: the newbie button's object,
// but for the online gift the `AutoShowButton` that manages its button.
void BuildGifts(UIHome* home, GameObject* go) {
  engine::Button* newbie = UiFactory::MakeButton(GamePlayScene::kNewbieGiftButton, go, "NEWBIE GIFT", {210, 80},
                                                 FromCentre(GamePlayScene::kNewbieGiftPoint), UiFactory::kGold);
  newbie->onClick.AddListener({home, &UIHome::OpenNewbieGift});
  newbie->gameObject()->SetActive(false);  // until a profile shows the gift offered
  home->newbieGiftButton = newbie->gameObject();

  // The holder stays active while the button inside it is switched off. `AutoShowButton` and
  // `ShowHideAds` sit on the holder, so hiding the button does not switch them off too.
  GameObject* holder = UiFactory::Element(GamePlayScene::kOnlineGift, go, {210, 80},
                                          FromCentre(GamePlayScene::kOnlineGiftPoint));
  engine::Text* caption = nullptr;
  engine::Button* online = UiFactory::MakeButton(GamePlayScene::kOnlineGiftButton, holder, "FREE GEMS", {210, 80},
                                                 {0, 0}, UiFactory::kGem, &caption);
  // Moves the caption up by 14 to leave room for the reward amount at -20 on the same button.
  caption->transform()->SetLocalPosition({0, 14, 0});
  online->onClick.AddListener({home, &UIHome::OnClickButtonOnlineReward});
  online->gameObject()->SetActive(false);      // until the profile's cooldown is known
  holder->AddComponent<zunbo::ShowHideAds>();  // no ad network, no video to offer
  auto* gift = holder->AddComponent<AutoShowButton>();
  gift->cdType = GamePlayScene::kOnlineGiftCooldown;
  gift->rewardAmountType = GamePlayScene::kOnlineGiftReward;
  gift->button = online;
  gift->rewardAmountText = UiFactory::Label("RewardAmount", online->gameObject(), "", {180, 28}, {0, -20}, 24);
  home->onlineGiftButton = gift;
}

// The click handlers bind the raw `home` pointer. That holds because the buttons are children of
// the object that carries `UIHome`, so they share its lifetime.
UIHome* BuildHome(GameObject* canvas) {
  GameObject* go = UiFactory::Stretch(GamePlayScene::kUIHome, canvas);
  auto* home = go->AddComponent<UIHome>();
  UiFactory::Label("Title", go, "LANEWAR", {600, 120}, FromCentre({640, 540}), 72, UiFactory::kGold);
  NavigationButton(GamePlayScene::kOpenShopButton, go, "SHOP", GamePlayScene::kOpenShopPoint)
      ->onClick.AddListener({home, &UIHome::OpenShop});
  engine::Button* upgrade = NavigationButton(GamePlayScene::kOpenUpgradeButton, go, "UPGRADE",
                                             GamePlayScene::kOpenUpgradePoint);
  upgrade->onClick.AddListener({home, &UIHome::OpenUpgrade});
  engine::Button* research = NavigationButton(GamePlayScene::kOpenResearchButton, go, "RESEARCH",
                                              GamePlayScene::kOpenResearchPoint);
  research->onClick.AddListener({home, &UIHome::OpenRearch});
  // The badges that tell of an affordable upgrade or research sit on the buttons' top-right corners.
  BuildNotiUpgrade(upgrade->gameObject(), GamePlayScene::kBadgeOffset);
  BuildNotiResearch(research->gameObject(), GamePlayScene::kBadgeOffset);
  engine::Button* play = UiFactory::MakeButton(GamePlayScene::kPlayButton, go, "PLAY", {260, 100},
                                               FromCentre(GamePlayScene::kPlayButtonPoint));
  play->onClick.AddListener({home, &UIHome::StartGame});
  BuildGifts(home, go);
  return home;
}

void BuildMeatControl(GameObject* battle) {
  GameObject* go = UiFactory::Element(GamePlayScene::kMeatControl, battle, {180, 100}, FromCentre({110, 80}));
  auto* control = go->AddComponent<MeatControl>();
  control->meatCount = UiFactory::Label("MeatCount", go, "0", {180, 50}, {0, 20}, 40, UiFactory::kGold);
  control->meatSlider = UiFactory::Bar("MeatSlider", go, {160, 18}, {0, -25}, 0, 1, UiFactory::kGold);
}

void BuildBuyMeat(GameObject* battle) {
  engine::Text* caption = nullptr;
  engine::Button* button = UiFactory::MakeButton(GamePlayScene::kBuyMeat, battle, "MEAT", {160, 100},
                                                 FromCentre(GamePlayScene::kBuyMeatPoint), UiFactory::kButton,
                                                 &caption);
  caption->transform()->SetLocalPosition({0, 30, 0});
  GameObject* go = button->gameObject();
  auto* buy = go->AddComponent<BuyMeat>();
  // The component lives on the very button it controls, so deactivating that button's object would
  // deactivate `BuyMeat` and the "+" button with it.
  buy->buttonMeat = button;
  // The meat a purchase brings, then its gem price.
  buy->txtMeat = UiFactory::PriceTag("TxtMeat", go, UiFactory::kMeatIcon, "", {76, 28}, {0, 0}, 26);
  // The price is written once from the constant and no pointer is kept, whereas `txtMeat` starts
  // empty and is handed to `BuyMeat`.
  UiFactory::PriceTag("Price", go, UiFactory::kGemIcon, std::to_string(BuyMeat::kGemPrice), {76, 28}, {0, -32}, 26);
  // A 44 by 44 button centred at (70, 40) on a 160 by 100 one reaches 92 across and 62 up, so it
  // juts 12 past the right and top edges.
  engine::Button* shop = UiFactory::MakeButton("BtnShop", go, "+", {44, 44}, {70, 40}, UiFactory::kGem);
  shop->onClick.AddListener({buy, &BuyMeat::OpenShop});
}

GameObject* BuildBattle(GameObject* canvas) {
  GameObject* go = UiFactory::Stretch(GamePlayScene::kUIGamePlay, canvas);
  BuildMeatControl(go);
  // The row has no size of its own; it only marks the point where the first army button goes.
  GameObject* row = UiFactory::Element(GamePlayScene::kArmyButtons, go, {0, 0},
                                       FromCentre(GamePlayScene::kFirstArmyBtnPoint));
  // The template is passed by address and must outlive the controller. As a constructor argument
  // it is there before the component wakes.
  row->AddComponent<BtnArmyController>(&ArmyBtnTemplate());
  BuildBuyMeat(go);
  engine::Text* speedCaption = nullptr;
  engine::Button* speed = UiFactory::MakeButton(GamePlayScene::kSpeedButton, go, "x2", {120, 80},
                                                FromCentre(GamePlayScene::kSpeedButtonPoint), UiFactory::kGem,
                                                &speedCaption);
  speedCaption->transform()->SetLocalPosition({0, 14, 0});
  UiFactory::PriceTag("Price", speed->gameObject(), UiFactory::kGemIcon, std::to_string(BtnSpeedGamePlay::kGemPrice),
                      {76, 28}, {0, -22}, 26);
  // As with the meat button, the component sits on the button it is given. Its price tag is fixed
  // text from `kGemPrice`.
  speed->gameObject()->AddComponent<BtnSpeedGamePlay>()->button = speed;
  return go;
}

void BuildCanvas() {
  GameObject* canvas = GameObject::Create(GamePlayScene::kCanvas);
  canvas->AddComponent<engine::Canvas>();
  GameObject* bg = UiFactory::Stretch("BG", canvas);
  auto* backdrop = bg->AddComponent<engine::Image>();
  // The backdrop fills the canvas, so as a raycast target it could catch presses meant for other
  // things; its clear colour keeps it invisible until one is set.
  backdrop->SetRaycastTarget(false);
  backdrop->SetColor(engine::Color::Clear());
  // An empty, zero-size marker placed 1280 units to the left. It draws nothing; `UIControlManager`
  // only needs its transform.
  GameObject* bgMark = UiFactory::Element("BGMark", canvas, {0, 0}, {-1280, 0});
  UIHome* home = BuildHome(canvas);
  GameObject* battle = BuildBattle(canvas);
  UIResearch* research = BuildResearchScreen(canvas);
  UIUpgrade* upgrade = BuildUpgradeScreen(canvas);
  UIShop* shop = BuildShopScreen(canvas);
  BuildCurrencyBar(canvas);
  BuildPopupLayer(canvas);
  GameObject::Create("BackKeyHandler", canvas)->AddComponent<BackKeyHandler>();
  // Last, so the battle interface's components wake (and subscribe) before it is switched off.
  auto* screens = GameObject::Create("UIControlManager", canvas)->AddComponent<UIControlManager>();
  // These fields are filled after the component has been added, so its constructor cannot rely on
  // them. A new screen has to be built above and assigned here as well.
  screens->UIHome = home;
  screens->UIGamePlay = battle;
  screens->UIResearch = research;
  screens->UIUpgrade = upgrade;
  screens->UIShop = shop;
  screens->BG = bg->GetComponent<engine::RectTransform>();
  screens->BGMark = bgMark->GetComponent<engine::RectTransform>();
}

// The world goes first so that `GameManager`, `MeatManager` and both bases already exist when the
// interface components are added.
void BuildGamePlay() {
  BuildWorld();
  BuildCanvas();
}

}  // namespace

// Must run before the scene is loaded, as `BootGame` does. The scene itself is registered last, so
// once it can be loaded by name its sounds and templates are already in place.
void RegisterGamePlayScene() {
  RegisterSounds();
  RegisterUnitTemplates();
  RegisterArmyTemplates();
  engine::Resources::RegisterPrefab(HPBarHelper::kTemplateName, &HpBarTemplate());
  AdsRewardPopupTemplates::Register();
  engine::SceneManager::Register(GamePlayScene::kName, BuildGamePlay);
}

}  // namespace game
