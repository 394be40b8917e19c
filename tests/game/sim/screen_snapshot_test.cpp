// The lines a play script prints for what changed between two looks at the screen.
#include "game/sim/screen_snapshot.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Lines = std::vector<std::string>;

TEST(ScreenSnapshot, ReportsEachChangeOnceInAFixedOrder) {
  ScreenSnapshot before;
  before.screen = "home";
  before.popups = {"Popup_Setting", "Popup_Win"};
  before.coins = 10;
  before.gems = 5;
  before.map = 1;

  ScreenSnapshot after = before;
  EXPECT_EQ(after.ChangesSince(before), Lines{});

  after.screen = "battle";
  after.popups = {"Popup_Win", "Popup_ReadyStart"};
  after.coins = 130;
  after.map = 2;
  EXPECT_EQ(after.ChangesSince(before),
            (Lines{"screen battle", "closed Popup_Setting", "popup Popup_ReadyStart", "coins 130", "map 2"}));
}

TEST(ScreenSnapshot, AFrameWithoutAScreenOrPlayerKeepsTheLastReport) {
  ScreenSnapshot shown;
  shown.screen = "home";
  shown.coins = 7;
  shown.gems = 0;
  shown.map = 3;

  ScreenSnapshot between;  // a frame between two scenes: nothing to read
  EXPECT_EQ(between.ChangesSince(shown), Lines{});
  between.KeepMissingFrom(shown);
  EXPECT_EQ(between.screen, "home");
  EXPECT_EQ(between.coins, 7);
  EXPECT_EQ(between.map, 3);

  ScreenSnapshot back = shown;  // the same screen again prints nothing twice
  EXPECT_EQ(back.ChangesSince(between), Lines{});
}

}  // namespace
}  // namespace game
