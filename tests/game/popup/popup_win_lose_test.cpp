/*
 * Follows the win and lose popups from the reveal to the payout, without advertising. Showing a
 * popup blocks the screen while the title and counter play; then the continue button appears and
 * the block lifts. Continue adds the reward to the player's coins at once, and the get-ready popup
 * runs before the end event and the coin flight. The tests step through this with RunFor, so their
 * delays depend on the lengths of those animations.
 */
#include "game/popup/popup_win_lose.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/model/player.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/popup_id.h"
#include "game/viewmodel/player_vm.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

using ID = Constans::PopupID;

class PopupWinLoseTest : public support::PopupTest {
 protected:
  PopupWinLoseTest() {
    // The tests read PlayerUIController::Instance(), so the coin bar is built first and gets a
    // frame to start up.
    BuildCurrencyBar(canvas());
    Frames(1);
    EventManager::Resgister(EventID::OnEndGame, {this, "end", [this](std::any) { ++ended; }});
  }
  static Player& player() { return *PlayerVM::Instance().Player(); }
  static std::string RewardText() { return Part(ID::PopupWin, "RewardText")->GetComponent<engine::Text>()->text(); }
  static bool PartActive(const char* name) { return Part(ID::PopupWin, name)->ActiveSelf(); }
  int ended = 0;
};

TEST_F(PopupWinLoseTest, TheRewardIsRevealedBehindTheBlockerThenContinueGrantsItAndGoesHome) {
  struct Case {
    int reward;
    bool flies;
  };
  for (const Case& c : {Case{250, true}, Case{0, false}}) {
    SCOPED_TRACE(c.reward);
    ended = 0;
    player().Coin() = 40;
    popups().ShowPopup(ID::PopupWin, c.reward);
    EXPECT_TRUE(LockUIManager::Instance()->gameObject()->ActiveSelf());
    EXPECT_FALSE(PartActive("TxtContinue"));
    EXPECT_FALSE(PartActive("RewardText"));
    RunFor(0.75);  // the title has landed and the counter is half way
    // With a reward of 0 there is no value strictly between the two ends, so the half-way check is
    // skipped.
    if (c.reward > 0) {
      const int shown = std::stoi(RewardText());
      EXPECT_GT(shown, 0);
      EXPECT_LT(shown, c.reward);
    }
    EXPECT_EQ(Tap(ID::PopupWin, "TxtContinue"), nullptr);  // hidden, and the screen is blocked
    RunFor(1.0);
    EXPECT_EQ(RewardText(), std::to_string(c.reward));
    EXPECT_EQ(PartActive("BtnVideoReward"), c.reward > 0);  // nothing to triple: no video offered
    EXPECT_TRUE(PartActive("TxtContinue"));
    EXPECT_FALSE(LockUIManager::Instance()->gameObject()->ActiveSelf());

    Tap(ID::PopupWin, "TxtContinue");
    EXPECT_EQ(player().Coin().Value(), 40 + c.reward);
    EXPECT_FALSE(Controller(ID::PopupWin)->isShow);
    EXPECT_TRUE(Controller(ID::PopupReadyStart)->isShow);
    // The get-ready bar takes 7 s, so 7.1 s lands just after the end event, while the coins are
    // still flying.
    RunFor(7.1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(PlayerUIController::Instance()->flyingCoin, c.flies);
    RunFor(3);
    EXPECT_FALSE(PlayerUIController::Instance()->flyingCoin);
    // The model held 40 + 250 = 290 since the tap; the bar's text is checked once the flight is
    // over.
    EXPECT_EQ(PlayerUIController::Instance()->coin->text(), std::to_string(40 + c.reward));
    EXPECT_FALSE(PartActive("TxtContinue"));  // the parts are hidden again for the next showing
  }
}

TEST_F(PopupWinLoseTest, ASecondPressOfContinueWhileClosingGrantsNothingMore) {
  player().Coin() = 0;
  popups().ShowPopup(ID::PopupWin, 100);
  RunFor(2);
  Tap(ID::PopupWin, "TxtContinue");
  Tap(ID::PopupWin, "TxtContinue");  // the popup is still on screen while it closes
  EXPECT_EQ(player().Coin().Value(), 100);
}

// Hiding cuts the reveal short before the point where it would lift the block itself. Without a
// release on hiding, the screen would stay blocked with no popup on it.
TEST_F(PopupWinLoseTest, HidingThePopupDuringItsRevealLiftsTheScreenBlock) {
  popups().ShowPopup(ID::PopupLose, 50);
  RunFor(0.3);
  ASSERT_TRUE(LockUIManager::Instance()->gameObject()->ActiveSelf());
  popups().HidePopup(ID::PopupLose);
  RunFor(0.5);
  EXPECT_FALSE(LockUIManager::Instance()->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace game
