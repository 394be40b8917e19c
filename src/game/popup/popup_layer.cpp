/*
 * Builds two pieces of the scene's interface under a canvas root: the popup layer and the currency
 * bar. The layer stacks its children in drawing order, with the popups lowest, then the two input
 * blockers and the busy overlay last. The bar creates its counters first, because the coin and gem
 * flights take their targets from them, and then hands texts, flights and the flight container to
 * one PlayerUIController. Each of the two builders returns the root object it made.
 */
#include "game/popup/popup_layer.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/game_sounds.h"
#include "game/gameplay/ui/show_hide_shop.h"
#include "game/mainmenu/fly_money_ui.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/loading_manager.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/lock_world_ckick.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_templates.h"
#include "game/popup/spinner_animation.h"
#include "game/popup/ui_factory.h"

namespace game {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The popup layer draws above the rest of the scene's canvas.
constexpr int kPopupSortOrder = 100;
constexpr float kBarHeight = 84;

GameObject* BuildLoading(GameObject* parent) {
  // Half-transparent black, so the screen stays visible behind the overlay.
  GameObject* overlay = UiFactory::Blocker("LoadingManager", parent, Color{0, 0, 0, 0.5f});
  auto* loading = overlay->AddComponent<LoadingManager>();
  GameObject* spinner = UiFactory::Panel("Spinner", overlay, {72, 72}, {}, UiFactory::kButton, false);
  spinner->GetComponent<engine::Image>()->SetSprite("spinner");
  // The manager's Update feeds real time to the listed spinners when the time scale is not 1; one
  // left out of the list would stand still during a pause.
  loading->animations.push_back(spinner->AddComponent<SpinnerAnimation>());
  UiFactory::Label("Text", overlay, "Loading...", {300, 40}, {0, -70}, 28);
  return overlay;
}

// One counter of the bar: its icon (where the flight lands) and its number.
struct Counter {
  // The whole plate with icon and number; a flight gets it as its _moneyBar.
  GameObject* group;
  GameObject* icon;
  engine::Text* text;
};

// The colour goes to the icon and the number alike, while the plate behind them stays dark.
Counter MakeCounter(const char* name, GameObject* bar, Vector2 position, Color color, const char* sprite) {
  GameObject* group = UiFactory::Panel(name, bar, {220, 60}, position, Color{0, 0, 0, 0.35f}, false);
  GameObject* icon = UiFactory::Panel("Icon", group, {48, 48}, {-80, 0}, color, false);
  icon->GetComponent<engine::Image>()->SetSprite(sprite);
  engine::Text* text = UiFactory::Label("Value", group, "0", {150, 50}, {30, 0}, 32, color);
  return {group, icon, text};
}

// Needs a finished counter, since it stores the transforms of the counter's icon and plate.
FlyMoneyUI* MakeFlight(const char* name, GameObject* container, const Counter& counter, Color color,
                       const char* sprite) {
  GameObject* effect = UiFactory::Element(name, container, {0, 0});
  auto* fly = effect->AddComponent<FlyMoneyUI>();
  GameObject* icon = UiFactory::Panel("Icon", effect, {44, 44}, {}, color, false);
  icon->GetComponent<engine::Image>()->SetSprite(sprite);
  fly->_target = counter.icon->transform();
  fly->_moneyBar = counter.group->transform();
  fly->collectAudio = engine::AudioClip::Load(GameSounds::kCollect);
  // The effect starts switched off, so no stray icon shows on the container before a flight.
  effect->SetActive(false);
  return fly;
}
}  // namespace

// Uses the full set of templates; the overload below takes a chosen list instead.
GameObject* BuildPopupLayer(GameObject* canvasRoot) { return BuildPopupLayer(canvasRoot, PopupTemplates::All()); }

GameObject* BuildPopupLayer(GameObject* canvasRoot, std::vector<const engine::Prefab*> templates) {
  engine::World::ConstructionScope scope;
  GameObject* layer = UiFactory::Stretch("PopupLayer", canvasRoot);
  auto* canvas = layer->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortOrder(kPopupSortOrder);
  GameObject* popups = UiFactory::Stretch("PopupManager", layer);
  // The list is moved into the manager here, so do not read templates after this line.
  popups->AddComponent<PopupManager>(std::move(templates));
  // The blockers and the busy overlay come after the popups, so they cover them.
  UiFactory::Blocker("LockUIManager", layer, Color::Clear())->AddComponent<LockUIManager>()->UnLock();
  UiFactory::Blocker("LockWorldCkick", layer, Color::Clear())->AddComponent<LockWorldCkick>()->UnLock();
  // Added last, so the overlay also covers both blockers.
  BuildLoading(layer);
  return layer;
}

GameObject* BuildCurrencyBar(GameObject* canvasRoot) {
  // Comes before MakeFlight, which loads the collect sound by GameSounds::kCollect.
  RegisterSounds();
  engine::World::ConstructionScope scope;
  GameObject* root = UiFactory::Stretch("CurrencyBar", canvasRoot);
  auto* controller = root->AddComponent<PlayerUIController>();

  GameObject* bar = UiFactory::Element("Bar", root, {0, kBarHeight});
  auto* barRect = bar->GetComponent<engine::RectTransform>();
  // Anchored to both top corners with a width delta of 0, the bar follows its parent's width and
  // hangs 84 units down from the top edge.
  barRect->SetAnchorMin({0, 1});
  barRect->SetAnchorMax({1, 1});
  barRect->SetPivot({0.5f, 1});
  barRect->SetSizeDelta({0, kBarHeight});
  barRect->SetAnchoredPosition({0, 0});
  UiFactory::Stretch("Background", bar)->AddComponent<engine::Image>()->SetColor(Color{0.1f, 0.11f, 0.15f, 0.85f});

  const float row = 0;  // the bar's middle line
  Counter coins = MakeCounter("Coin", bar, {-440, row}, UiFactory::kGold, "icon_coin");
  // The counters are 220 wide and their positions 250 apart (-440 and -190), which leaves a gap of
  // 30.
  Counter gems = MakeCounter("Gem", bar, {-190, row}, UiFactory::kGem, "icon_gem");
  controller->coin = coins.text;
  controller->gem = gems.text;
  controller->map = UiFactory::Label("Map", bar, "MAP 1", {200, 60}, {60, row}, 34);
  engine::Button* shop = UiFactory::MakeButton("BtnShop", bar, "SHOP", {150, 60}, {400, row});
  shop->onClick.AddListener(engine::Delegate<void()>(controller, &PlayerUIController::OpenShop));
  shop->gameObject()->AddComponent<ShowHideShop>();
  engine::Button* setting = UiFactory::MakeButton("BtnSetting", bar, "SET", {100, 60}, {560, row},
                                                  UiFactory::kButtonMuted);
  setting->onClick.AddListener(engine::Delegate<void()>(controller, &PlayerUIController::OpenOpupSeting));

  // The flights cross the whole screen, above the bar.
  GameObject* container = UiFactory::Stretch("FlyContainer", root);
  controller->containerRect = container->GetComponent<engine::RectTransform>();
  // Each flight is paired with its own counter, so icon, colour and target match.
  controller->flyCoinUI = MakeFlight("FlyCoin", container, coins, UiFactory::kGold, "icon_coin");
  controller->flyDiamondUI = MakeFlight("FlyGem", container, gems, UiFactory::kGem, "icon_gem");
  return root;
}

}  // namespace game
