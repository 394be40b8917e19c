#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/mainmenu/fly_money_ui.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/popup_layer.h"
#include "support/game_data_fixture.h"

namespace game {
namespace {

// The gem counter after a profile reload, against the loopback server.
class CurrencyBarReloadTest : public support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    server().PutAccount(Account(0, 20, 0, 0));
    LogInThroughFacade();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    BuildCurrencyBar(canvas);
    Frames(1);
  }
  // Gives the account a new gem total and reloads the profile; returns what the counter showed
  // from then until no gem flight runs.
  std::vector<std::string> ReloadWithGems(int money) {
    server().PutAccount(Account(0, money, 0, 0));
    std::vector<std::string> shown;
    auto record = [&] {
      const std::string& now = bar().gem->text();
      if (shown.empty() || shown.back() != now) shown.push_back(now);
    };
    auto reload = zunbo::ZunboSupport::RefreshUserAsync();
    driver().RunUntil(
        [&] {
          record();
          return reload.IsDone();
        },
        30);
    driver().RunUntil(
        [&] {
          record();
          return !bar().flyingGem;
        },
        10);
    record();
    return shown;
  }
  static PlayerUIController& bar() { return *PlayerUIController::Instance(); }
};

TEST_F(CurrencyBarReloadTest, OnceGemsAreAwaitedEveryReloadWithAnotherTotalFliesTheDifference) {
  EXPECT_EQ(bar().gem->text(), "20");
  EXPECT_EQ(ReloadWithGems(26), (std::vector<std::string>{"20", "26"}));  // not awaited: no flight
  EXPECT_FALSE(bar().flyDiamondUI->gameObject()->ActiveSelf());

  bar().SetWaitEarnGem(true);
  EXPECT_EQ(ReloadWithGems(31), (std::vector<std::string>{"26", "27", "28", "29", "30", "31"}));
  EXPECT_EQ(player().Gem().Value(), 31);
  EXPECT_EQ(ReloadWithGems(31), (std::vector<std::string>{"31"}));
  // Gems spent elsewhere: the icons fly without moving the counter, which ends on the total.
  EXPECT_EQ(ReloadWithGems(25), (std::vector<std::string>{"31", "25"}));
}

}  // namespace
}  // namespace game
