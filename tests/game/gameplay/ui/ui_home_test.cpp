/*
 * Checks that the home screen's navigation buttons lead to their sub-screens and back, and that
 * home copes with a missing screen manager. Each test boots the scene offline, then fills empty
 * screen slots of the manager with plain inactive screens. A tap goes from the button through home
 * to the manager, which hides home, slides the background and activates the target; Back reverses
 * this. Home must be active again before the next button can be tapped.
 */
#include "game/gameplay/ui/ui_home.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/popup/ui_factory.h"
#include "support/gameplay_fixture.h"

namespace game {
namespace {

/// A sub-screen the scene does not build yet.
class PlainScreen : public UIController {
 public:
  // An empty routine has nothing to wait for, so only the manager's own slide takes time.
  engine::Routine OnShow() override { return {}; }
  engine::Routine OnHide() override { return {}; }
};

class UIHomeTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    screens = UIControlManager::Instance();
    ASSERT_NE(screens, nullptr);
    // Fills a slot only if the scene left it empty, so a screen built by the scene is tested as it
    // is.
    if (!screens->UIUpgrade) screens->UIUpgrade = MakeScreen("Upgrade");
    if (!screens->UIResearch) screens->UIResearch = MakeScreen("Research");
  }
  static PlainScreen* MakeScreen(const std::string& name) {
    engine::GameObject* go = UiFactory::Stretch(name, Find(GamePlayScene::kCanvas));
    go->SetActive(false);
    return go->AddComponent<PlainScreen>();
  }
  UIControlManager* screens = nullptr;
};

TEST_F(UIHomeTest, EachNavigationButtonOpensItsScreenAndHidesHome) {
  struct Case {
    const char* button;
    const char* text;
    // A pointer to member lets the table name a slot of the manager; it is resolved against the
    // live manager inside the loop.
    engine::WeakRef<UIController> UIControlManager::*screen;
  };
  const Case cases[] = {
      {GamePlayScene::kOpenShopButton, "SHOP", &UIControlManager::UIShop},
      {GamePlayScene::kOpenUpgradeButton, "UPGRADE", &UIControlManager::UIUpgrade},
      {GamePlayScene::kOpenResearchButton, "RESEARCH", &UIControlManager::UIResearch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::GameObject* button = Find(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), c.text);
    UIController* target = (screens->*c.screen).get();
    ASSERT_EQ(Tap(button), button);  // nothing on the home screen covers it
    EXPECT_FALSE(Find(GamePlayScene::kUIHome)->ActiveSelf());
    RunFor(0.5);
    EXPECT_TRUE(target->gameObject()->ActiveSelf());
    screens->Back(target);
    RunFor(0.6);
    ASSERT_TRUE(Find(GamePlayScene::kUIHome)->ActiveSelf());
  }
}

TEST_F(UIHomeTest, WithoutAScreenManagerTheButtonsReportItAndDoNothing) {
  engine::LogCapture log;
  auto* home = Find(GamePlayScene::kUIHome)->GetComponent<UIHome>();
  engine::GameObject::Destroy(screens->gameObject());
  // The manager has to be gone before home looks it up, so a frame passes after the destruction.
  // Home is then called directly, and it must not hide itself when nothing can replace it.
  Frames(1);
  home->OpenShop();
  home->OpenRearch();
  EXPECT_TRUE(log.ContainsError("UIHome: no screen manager to open a screen"));
  EXPECT_TRUE(Find(GamePlayScene::kUIHome)->ActiveSelf());
}

}  // namespace
}  // namespace game
