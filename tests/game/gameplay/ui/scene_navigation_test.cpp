// Screen navigation of the game scene: home and battle at the battle's start and end, and the
// sub-screens opened from home with the sliding background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/common/event_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/popup/ui_factory.h"
#include "support/gameplay_fixture.h"

namespace {

using game::GamePlayScene;
using game::UIControlManager;

/// A sub-screen whose show and hide routines take 0.1 s and write what they do.
class FakeScreen : public game::UIController {
 public:
  // The log is borrowed, not owned; several screens can share one, which keeps the order of their
  // entries across screens.
  FakeScreen(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  // The second entry is written only if the routine is resumed after its wait, so "show" without
  // "shown" would reveal a routine that was cut off.
  engine::Routine OnShow() override {
    log_->push_back(name_ + " show");
    co_yield engine::WaitForSeconds{0.1};
    log_->push_back(name_ + " shown");
  }
  engine::Routine OnHide() override {
    log_->push_back(name_ + " hide");
    co_yield engine::WaitForSeconds{0.1};
    log_->push_back(name_ + " hidden");
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class NavigationTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    manager = UIControlManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The fakes take the place of the scene's own screens after the boot, since the manager exists
    // only then. From here on the log tells exactly which routines the manager ran.
    manager->UIShop = MakeScreen("Shop");
    manager->UIResearch = MakeScreen("Research");
  }
  FakeScreen* MakeScreen(const std::string& name) {
    engine::GameObject* go = game::UiFactory::Stretch(name, Find(GamePlayScene::kCanvas));
    // Starts hidden like a closed screen, so that an active object later proves the manager opened
    // it.
    go->SetActive(false);
    return go->AddComponent<FakeScreen>(name, &log);
  }
  static engine::GameObject* HomeScreen() { return Find(GamePlayScene::kUIHome); }
  engine::Vector3 BgPosition() const { return manager->BG->transform()->Position(); }

  UIControlManager* manager = nullptr;
  std::vector<std::string> log;
};

TEST_F(NavigationTest, BattleStartAndEndSwapHomeAndTheBattleInterface) {
  // No frame runs between the event and the checks, so the swap has to happen within Emit itself.
  game::EventManager::Emit(game::EventID::OnStartGame);
  EXPECT_FALSE(HomeScreen()->ActiveSelf());
  EXPECT_TRUE(Find(GamePlayScene::kUIGamePlay)->ActiveSelf());
  game::EventManager::Emit(game::EventID::OnEndGame);
  EXPECT_TRUE(HomeScreen()->ActiveSelf());
  EXPECT_FALSE(Find(GamePlayScene::kUIGamePlay)->ActiveSelf());
}

TEST_F(NavigationTest, OpeningTheShopHidesHomeAtOnceSlidesThenShowsTheShop) {
  // The mark is where the background has to arrive; it comes from larger x values. By 0.45 s it is
  // there and the shop is active, and the last 0.2 s leave room for the shop's 0.1 s show routine.
  const engine::Vector3 mark = manager->BGMark->transform()->Position();
  manager->OpenShop();
  EXPECT_FALSE(HomeScreen()->ActiveSelf());  // at once, without a hide routine
  RunFor(0.2);
  EXPECT_FALSE(manager->UIShop->gameObject()->ActiveSelf());
  EXPECT_GT(BgPosition().x, mark.x);  // still sliding
  RunFor(0.25);
  EXPECT_FLOAT_EQ(BgPosition().x, mark.x);
  EXPECT_TRUE(manager->UIShop->gameObject()->ActiveSelf());
  RunFor(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"Shop show", "Shop shown"}));
}

TEST_F(NavigationTest, BackFromTheShopHidesItSlidesHomeAndShowsHome) {
  manager->OpenShop();
  RunFor(1);
  // Drops the entries from opening, so the final comparison sees the way back alone.
  log.clear();
  manager->Back(manager->UIShop.get());
  EXPECT_TRUE(manager->UIShop->gameObject()->ActiveSelf());  // its hide routine runs first
  // Longer than the 0.1 s hide routine, so the shop is gone, but the slide has only begun and home
  // must still be hidden. Home appears once the background is back at 0.
  RunFor(0.15);
  EXPECT_FALSE(manager->UIShop->gameObject()->ActiveSelf());
  EXPECT_FALSE(HomeScreen()->ActiveSelf());
  RunFor(0.45);
  EXPECT_NEAR(manager->BG->AnchoredPosition().x, 0, 1e-3);
  RunFor(0.1);
  EXPECT_TRUE(HomeScreen()->ActiveSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"Shop hide", "Shop hidden"}));
}

TEST_F(NavigationTest, TheResearchScreenOpeningTheShopIsClosedWithoutItsHideRoutine) {
  manager->OpenResearch();
  RunFor(1);
  ASSERT_TRUE(manager->UIResearch->gameObject()->ActiveSelf());
  log.clear();
  manager->OpenShop();
  // Research is closed within the call itself. The log then holds no "Research hide", as its
  // routine was skipped and only the shop's show routine ran.
  EXPECT_FALSE(manager->UIResearch->gameObject()->ActiveSelf());
  RunFor(1);
  EXPECT_TRUE(manager->UIShop->gameObject()->ActiveSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"Shop show", "Shop shown"}));
}

TEST_F(NavigationTest, AScreenTheSceneDoesNotHaveIsNotOpened) {
  engine::LogCapture capture;
  manager->UIUpgrade = nullptr;  // a scene without an upgrade screen
  manager->OpenUpgrade();
  RunFor(1);
  // Home has to stay, or the player would face a scene with no screen at all.
  EXPECT_TRUE(HomeScreen()->ActiveSelf());
  EXPECT_TRUE(capture.ContainsError("UIControlManager: the scene has no upgrade screen"));
}

}  // namespace
