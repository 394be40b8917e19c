/*
 * Drives the battle popup through the player's map level and through taps, and reads back its
 * stage label and which popups are shown. The label follows the level without the popup being
 * shown again.
 */
#include "game/popup/popup_battle.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/viewmodel/player_vm.h"
#include "support/popup_fixture.h"

namespace game {
namespace {

using ID = Constans::PopupID;

class PopupBattleTest : public support::PopupTest {
 protected:
  static const std::string& Stage() { return Part(ID::PopupBattle, "Stage")->GetComponent<engine::Text>()->text(); }
};

TEST_F(PopupBattleTest, TheLabelNamesSeasonAndBattleByTheMapLevelInRomanNumerals) {
  // Stage() returns a reference to the live text, so a copy is taken to keep the first label for
  // the last check.
  const std::string initial = Stage();  // map level 0 has no numeral: the label is left as it is
  Player& player = *PlayerVM::Instance().Player();
  player.levelMapCurrent() = 3;
  EXPECT_EQ(Stage(), "SEASON III: BATTLE III");
  player.levelMapCurrent() = 0;
  EXPECT_EQ(Stage(), "SEASON III: BATTLE III");
  // Standard Roman numerals end at 3999, so 4000 leaves the label alone too.
  player.levelMapCurrent() = 4000;
  EXPECT_EQ(Stage(), "SEASON III: BATTLE III");
  EXPECT_EQ(initial, "SEASON I: BATTLE I");
}

TEST_F(PopupBattleTest, TheShopButtonOpensTheShopWhichClosesItself) {
  popups().TestShow(ID::PopupBattle);
  RunFor(0.3);
  Tap(ID::PopupBattle, "BtnShop");
  EXPECT_TRUE(Controller(ID::PopupShop)->isShow);
  RunFor(0.3);
  Tap(ID::PopupShop, "BtnClose");
  EXPECT_FALSE(Controller(ID::PopupShop)->isShow);
  EXPECT_TRUE(Controller(ID::PopupBattle)->isShow);
}

}  // namespace
}  // namespace game
