#include "game/gameplay/ui/shop_screen_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_shop.h"
#include "game/popup/ui_factory.h"

namespace game {

UIShop* BuildShopScreen(engine::GameObject* canvas) {
  engine::GameObject* go = UiFactory::Stretch(GamePlayScene::kUIShop, canvas);
  auto* shop = go->AddComponent<UIShop>();
  // Below the currency bar (the top 80 px of the 1280 x 720 canvas).
  UiFactory::Panel("Backdrop", go, {1280, 640}, UiFactory::FromCentre({640, 320}), engine::Color{0.1f, 0.11f, 0.15f, 1},
                   false);
  UiFactory::Label("Title", go, "SHOP", {600, 90}, {0, 200}, 60, UiFactory::kGold);
  // The free rewards and the offerwalls take their places here once the video and offer services
  // are wired; until then the screen says so instead of showing buttons that do nothing.
  UiFactory::Label("TxtSoon", go, "Free coins, free gems and offers are coming soon.", {900, 60}, {0, 20}, 32);
  engine::Button* back = UiFactory::MakeButton(GamePlayScene::kBackButton, go, "BACK", {180, 70}, {-520, 220},
                                               UiFactory::kButtonMuted);
  back->onClick.AddListener({shop, &UIShop::Back});
  go->SetActive(false);
  return shop;
}

}  // namespace game
