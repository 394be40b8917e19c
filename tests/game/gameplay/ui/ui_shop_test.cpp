#include "game/gameplay/ui/ui_shop.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "support/gameplay_fixture.h"

namespace game {
namespace {

class UIShopTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    screens = UIControlManager::Instance();
    ASSERT_NE(screens, nullptr);
    shop = Find(GamePlayScene::kUIShop);
    ASSERT_NE(shop, nullptr);
  }
  static engine::GameObject* Home() { return Find(GamePlayScene::kUIHome); }
  [[nodiscard]] float BgX() const { return screens->BG->AnchoredPosition().x; }
  [[nodiscard]] float MarkX() const { return screens->BGMark->AnchoredPosition().x; }

  UIControlManager* screens = nullptr;
  engine::GameObject* shop = nullptr;
};

TEST_F(UIShopTest, TheHomeButtonOpensTheShopAfterTheSlideAndBackReturnsHome) {
  EXPECT_FALSE(shop->ActiveSelf());
  EXPECT_EQ(screens->UIShop.get(), shop->GetComponent<UIShop>());
  Tap(Find(GamePlayScene::kOpenShopButton));
  EXPECT_FALSE(Home()->ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(shop->ActiveSelf());  // the background is still sliding
  EXPECT_LT(BgX(), 0);
  EXPECT_GT(BgX(), MarkX());
  RunFor(0.25);
  EXPECT_FLOAT_EQ(BgX(), MarkX());
  EXPECT_TRUE(shop->ActiveSelf());

  Tap(shop->transform()->Find(GamePlayScene::kBackButton)->gameObject());
  EXPECT_TRUE(shop->ActiveSelf());  // the shop's hide takes its frame first
  EXPECT_FLOAT_EQ(BgX(), MarkX());
  Frames(2);
  EXPECT_FALSE(shop->ActiveSelf());
  EXPECT_FALSE(Home()->ActiveSelf());
  RunFor(0.2);
  EXPECT_GT(BgX(), MarkX());  // sliding back
  EXPECT_LT(BgX(), 0);
  RunFor(0.3);
  EXPECT_NEAR(BgX(), 0, 1e-3);
  EXPECT_TRUE(Home()->ActiveSelf());
}

TEST_F(UIShopTest, TheCurrencyBarsShopButtonOpensTheShopOutsideABattle) {
  Tap(Find("CurrencyBar")->transform()->Find("BtnShop")->gameObject());
  RunFor(0.5);
  EXPECT_TRUE(shop->ActiveSelf());
  EXPECT_FALSE(Home()->ActiveSelf());
}

}  // namespace
}  // namespace game
