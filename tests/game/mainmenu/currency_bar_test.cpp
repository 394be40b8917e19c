/*
 * Checks the currency counters and the flight of coins that precedes a new total. PlayCoinFX
 * starts the flight and each landing icon adds its share to the text, while the player's real coin
 * value may change in between; the last icon puts the real total on the counter. The tests sample
 * the text frame by frame, or call the flight's Show directly to record the shares.
 */
#include "game/mainmenu/player_ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/time.h"
#include "engine/ui/text.h"
#include "game/mainmenu/fly_money_ui.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/viewmodel/player_vm.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

class CurrencyBarTest : public support::PopupTest {
 protected:
  // The coins are set before the bar is built, so the counter starts from 100 in each test.
  CurrencyBarTest() {
    player().Coin() = 100;
    BuildCurrencyBar(canvas());
    Frames(1);
  }
  static Player& player() { return *PlayerVM::Instance().Player(); }
  static PlayerUIController& bar() { return *PlayerUIController::Instance(); }
  // Every text the coin counter shows, frame by frame, until the flight is over.
  std::vector<std::string> CounterUntilLanded() {
    std::vector<std::string> shown;
    driver().RunUntil(
        [&] {
          const std::string& now = bar().coin->text();
          // Keeps changes only. The text is recorded before the flight flag is tested, so the text
          // of the landing frame is still included.
          if (shown.empty() || shown.back() != now) shown.push_back(now);
          return !bar().flyingCoin;
        },
        10);
    return shown;
  }
};

TEST_F(CurrencyBarTest, FiveHundredCoinsLandInElevenSharesOfFortySixThenTheRealTotal) {
  // 500 over 11 icons is 45.45, rounded up to 46. Ten landings reach 100 + 460 = 560; the eleventh
  // would give 606, so it shows the real 600 instead.
  bar().PlayCoinFX(500, {640, 200});
  player().Coin() = 600;  // granted right after the flight starts, as the shop does
  // The grant must not show at once: during the flight the counter ignores the player's value.
  EXPECT_EQ(bar().coin->text(), "100");
  EXPECT_EQ(CounterUntilLanded(), (std::vector<std::string>{"100", "146", "192", "238", "284", "330", "376", "422",
                                                            "468", "514", "560", "600"}));
  EXPECT_FALSE(bar().flyCoinUI->gameObject()->ActiveSelf());
}

TEST_F(CurrencyBarTest, SharesAreHandedOutInIconOrderWhileSomeIsLeft) {
  struct Case {
    int amount;
    std::vector<int> shares;
  };
  // The share is the amount over 11, rounded up: 13 gives 2, handed out while some is left, so the
  // seventh icon still gets 2 although only 1 remains. Icons without a share still report, with 0.
  for (const Case& c : {Case{5, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}}, Case{13, {2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0}},
                        Case{500, std::vector<int>(11, 46)}, Case{0, std::vector<int>(11, 0)}}) {
    SCOPED_TRACE(c.amount);
    std::vector<int> shares;
    std::vector<bool> last;
    FlyMoneyUI* fly = bar().flyCoinUI;
    fly->gameObject()->SetActive(true);
    fly->Show(c.amount, {0, 0}, {}, [&](int add, bool isLast) {
      shares.push_back(add);
      last.push_back(isLast);
    });
    // Has to outlast the flight, as the callback writes into vectors local to this loop pass.
    RunFor(3);
    EXPECT_EQ(shares, c.shares);
    EXPECT_EQ(last, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false, true}));
  }
}

TEST_F(CurrencyBarTest, AFlightOfNothingKeepsTheCounterAndEndsOnTheRealTotalEvenWhilePaused) {
  // With the time scale at zero, the flight can only end if it runs on unscaled time.
  engine::Time::SetTimeScale(0);
  bar().PlayCoinFX(0, {640, 360});
  EXPECT_TRUE(bar().flyingCoin);
  player().Coin() = 130;
  EXPECT_EQ(CounterUntilLanded(), (std::vector<std::string>{"100", "130"}));
}

TEST_F(CurrencyBarTest, CountersFollowThePlayerAndTheMapIsCountedFromOne) {
  EXPECT_EQ(bar().map->text(), "MAP 1");
  // The stored map index counts from zero, so 4 is shown as 5.
  player().levelMapCurrent() = 4;
  EXPECT_EQ(bar().map->text(), "MAP 5");
  player().Coin() = 2500;
  // Thousands are cut and not rounded to the nearest: 2500 gives 2k.
  EXPECT_EQ(bar().coin->text(), "2k");
  player().Gem() = 12;
  EXPECT_EQ(bar().gem->text(), "12");
}

TEST_F(CurrencyBarTest, TheSettingsButtonOpensTheSettingsPopup) {
  support::ClickButton(bar().transform()->Find("BtnSetting")->gameObject());
  EXPECT_TRUE(Controller(Constans::PopupID::PopupSetting)->isShow);
}

}  // namespace
}  // namespace game
