#include "game/gameplay/ui/shop_screen_layout.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_shop.h"
#include "game/popup/ui_factory.h"

namespace game {

UIShop* BuildShopScreen(engine::GameObject* canvas) {
  engine::GameObject* go = UiFactory::Stretch(GamePlayScene::kUIShop, canvas);
  auto* shop = go->AddComponent<UIShop>();
  // Below the currency bar (the top 80 px of the 1280 x 720 canvas).
  UiFactory::Label("Title", go, "SHOP", {600, 90}, {0, 200}, 60, UiFactory::kGold);
  engine::Button* back = UiFactory::MakeButton(GamePlayScene::kBackButton, go, "BACK", {180, 70}, {-520, 220},
                                               UiFactory::kButtonMuted);
  back->onClick.AddListener({shop, &UIShop::Back});
  go->SetActive(false);
  return shop;
}

}  // namespace game
