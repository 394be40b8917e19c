/*
 * Builds the shop screen's object tree in code and wires its buttons to the controller on the root
 * object. The reward card helper hands back a cooldown button and an amount label, which the
 * builder stores or passes on before adding the click listeners. The product row fills parallel
 * lists on a ShopProducts component, and the offerwall helper attaches the component that governs
 * each button's visibility. The controller is created before the widgets because their listeners
 * point at it, and the root is switched off last.
 */
#include "game/gameplay/ui/shop_screen_layout.h"

#include <string>

#include "engine/base/delegate.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/player/ui/cooldown_button.h"
#include "game/gameplay/ui/shop_products.h"
#include "game/gameplay/ui/show_hide_fyber.h"
#include "game/gameplay/ui/show_hide_tabjoy.h"
#include "game/gameplay/ui/ui_shop.h"
#include "game/popup/ui_factory.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Click = engine::Delegate<void()>;

constexpr auto FromCentre = UiFactory::FromCentre;
constexpr Color kCard{0.22f, 0.25f, 0.33f, 1};
// Centred at x 420 and 860, two cards of this width span 220 to 620 and 660 to 1060, which leaves
// a 40 px gap around the middle of the 1280 px canvas. At y 342 they reach down to 177, just above
// the product row, whose top is at 132 + 27 = 159.
constexpr Vector2 kCardSize{400, 330};

/// What differs between the two free-reward cards.
struct CardLayout {
  const char* name;
  Vector2 centre;
  const char* title;
  const char* iconSprite;
  Color tint;
  const char* amountName;
  const char* buttonName;
  const char* readyText;
};

/// A free-reward card: its title, a large currency icon, the amount label (returned through
/// `amount`) and the video button carrying a countdown.
CooldownButton* RewardCard(const CardLayout& layout, GameObject* screen, engine::Text** amount) {
  // The children below are offset from the card's centre, whose top and bottom edges lie at +165
  // and -165. The title covers 100 to 156, the icon -10 to 86, the hint -60 to -20 and the button
  // -148 to -76, so a change to one size or offset must keep these bands apart.
  GameObject* card = UiFactory::Panel(layout.name, screen, kCardSize, FromCentre(layout.centre), kCard, false);
  UiFactory::Label("Title", card, layout.title, {360, 56}, {0, 128}, 38, layout.tint);
  GameObject* icon = UiFactory::Panel("Icon", card, {96, 96}, {-70, 38}, layout.tint, false);
  icon->GetComponent<engine::Image>()->SetSprite(layout.iconSprite);
  *amount = UiFactory::Label(layout.amountName, card, "", {180, 80}, {70, 38}, 44, layout.tint);
  UiFactory::Label("Hint", card, "Watch a video", {360, 40}, {0, -40}, 26, Color{0.75f, 0.78f, 0.85f, 1});
  // MakeButton fills this in, and the cooldown component needs it to reach the button's text.
  engine::Text* label = nullptr;
  engine::Button* button = UiFactory::MakeButton(layout.buttonName, card, layout.readyText, {320, 72}, {0, -112},
                                                 UiFactory::kButton, &label);
  auto* cooldown = button->gameObject()->AddComponent<CooldownButton>();
  // Both fields are set after AddComponent has returned, so nothing the component does while being
  // added can rely on them.
  cooldown->button = button;
  cooldown->text = label;
  return cooldown;
}

/// An offerwall button, visible only while its offerwall is offered.
template <class Visibility>
void OfferwallButton(const char* name, GameObject* screen, const std::string& caption, Vector2 centre, UIShop* shop,
                     void (UIShop::*onClick)()) {
  // Passing the click method as a member pointer lets both offerwalls share this helper, while the
  // template argument picks the rule for showing the button.
  engine::Button* button = UiFactory::MakeButton(name, screen, caption, {340, 68}, FromCentre(centre), UiFactory::kGem);
  button->onClick.AddListener(Click(shop, onClick));
  button->gameObject()->AddComponent<Visibility>();
}

/// The row of product buttons between the cards and the offerwall buttons, hidden until the
/// shop list fills them.
void ProductButtons(GameObject* screen) {
  // The component sits on the screen, the parent of the buttons, because the listeners below keep
  // a raw pointer to it.
  auto* products = screen->AddComponent<ShopProducts>();
  constexpr int kSlots = 3;
  for (int slot = 0; slot < kSlots; ++slot) {
    engine::Text* label = nullptr;
    // Slots 0, 1 and 2 become BtnProduct1 to BtnProduct3, placed one spacing left of x 640, on it
    // and one spacing right.
    engine::Button* button = UiFactory::MakeButton(
        "BtnProduct" + std::to_string(slot + 1), screen, "", {340, 54},
        FromCentre({640.0f + ShopProducts::kSlotSpacing * static_cast<float>(slot - 1), 132}), UiFactory::kGold,
        &label);
    // Each listener captures its own copy of the index, since the loop variable is gone by the
    // time a button is clicked.
    const auto index = static_cast<std::size_t>(slot);
    // All three listeners share one target object, so the key tells them apart: "buy0", "buy1" and
    // "buy2".
    button->onClick.AddListener(
        Click(products, "buy" + std::to_string(slot), [products, index] { products->OnClickProduct(index); }));
    button->gameObject()->SetActive(false);
    // Both lists grow together, so entry i in each belongs to slot i, the same index the click
    // passes on.
    products->buttons.push_back(button);
    products->labels.push_back(label);
  }
}

}  // namespace

UIShop* BuildShopScreen(GameObject* canvas) {
  GameObject* go = UiFactory::Stretch(GamePlayScene::kUIShop, canvas);
  auto* shop = go->AddComponent<UIShop>();
  // Below the currency bar (the top 80 px of the 1280 x 720 canvas).
  UiFactory::Panel("Backdrop", go, {1280, 640}, FromCentre({640, 320}), Color{0.1f, 0.11f, 0.15f, 1}, false);
  UiFactory::Label("Title", go, "SHOP", {600, 90}, {0, 200}, 60, UiFactory::kGold);
  engine::Button* back = UiFactory::MakeButton(GamePlayScene::kBackButton, go, "BACK", {180, 70}, {-520, 220},
                                               UiFactory::kButtonMuted);
  back->onClick.AddListener(Click(shop, &UIShop::Back));

  shop->buttonFreeCoin = RewardCard({"CardFreeCoin",
                                     {420, 342},
                                     "FREE COINS",
                                     UiFactory::kCoinIcon,
                                     UiFactory::kGold,
                                     "TxtCoinAmount",
                                     "BtnFreeCoin",
                                     UIShop::kCoinReadyText},
                                    go, &shop->coinDailyReward);
  shop->buttonFreeCoin->button->onClick.AddListener(Click(shop, &UIShop::OnClickCoinFree));
  // Unlike the coin label, which goes straight into a field of the shop, the gem label is handed
  // to the cooldown button, so a local receives it first.
  engine::Text* gemAmount = nullptr;
  shop->buttonDiamondAds = RewardCard({"CardFreeGem",
                                       {860, 342},
                                       "FREE GEMS",
                                       UiFactory::kGemIcon,
                                       UiFactory::kGem,
                                       "TxtGemAmount",
                                       "BtnFreeGem",
                                       UIShop::kGemReadyText},
                                      go, &gemAmount);
  shop->buttonDiamondAds->rewardAmountText = gemAmount;
  shop->buttonDiamondAds->button->onClick.AddListener(Click(shop, &UIShop::OnClickGemFree));

  ProductButtons(go);
  OfferwallButton<ShowHideTabjoy>("BtnTapjoy", go, "TAPJOY OFFERS", {460, 66}, shop, &UIShop::OnClickTapjoy);
  OfferwallButton<ShowHideFyber>("BtnFyber", go, "FYBER OFFERS", {820, 66}, shop, &UIShop::OnClickFyber);
  // Switched off once all children and listeners are in place, so the screen stays hidden until it
  // is opened.
  go->SetActive(false);
  return shop;
}

}  // namespace game
