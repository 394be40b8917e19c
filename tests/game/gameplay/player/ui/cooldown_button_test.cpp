/*
 * Tests a button that stays locked while its label counts down, first through its time formatter
 * alone and then live on a canvas. The live tests start a count with DoInitialize, step time with
 * RunFor, and read the label, the clickable state and the number of completions. The fixture's
 * callback initialises the component again with zero seconds, and that second call brings back the
 * ready text and unlocks the buttons. The last test needs game data and a login, because the
 * reward label takes its amount from the profile's configuration.
 */
#include "game/gameplay/player/ui/cooldown_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "support/game_data_fixture.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

struct TimeCase {
  double seconds;
  bool isShort;
  std::string expected;
};

// The letter m stands for minutes and for months, so 2592000 + 86400 + 3600 seconds reads "1m 1d":
// one 30-day month and one day. The short form stops after two units, the long form after three.
// The longest span is 428 days: 428 / 30 gives 14 months, of which 12 go into the year and 2 stay,
// and 428 - 420 leaves 8 days.
TEST(CooldownButton, SecondsToTimeAgoWritesTheLargestUnitsFirst) {
  const TimeCase cases[] = {
      {0, true, "0s"},
      {59, true, "59s"},
      {58.2, true, "59s"},  // rounded up
      {60, true, "1m "},    // whole minutes leave the seconds out, the blank stays
      {90, true, "1m 30s"},
      {3599, false, "59m 59s"},
      {3660, true, "1h 1m"},
      {3661, false, "1h 1m 1s"},
      {86399, true, "23h 59m"},
      {90000, true, "1d 1h"},
      {90060, false, "1d 1h 1m"},
      {2592000 + 86400 + 3600, true, "1m 1d"},
      {2592000 + 86400 + 3600, false, "1m 1d 1h"},
      {31536000 + 2 * 2592000 + 3 * 86400, true, "1y 2m"},
      // Months and days count from the start in 30-day months, so a year leaves 5 days over.
      {31536000 + 2 * 2592000 + 3 * 86400, false, "1y 2m 8d"},
      {31536000, false, "1y 0m 5d"},
      {-5, true, "-5s"},
      {std::nan(""), true, "0s"},
  };
  for (const TimeCase& c : cases)
    EXPECT_EQ(CooldownButton::SecondsToTimeAgo(c.seconds, c.isShort), c.expected)
        << c.seconds << (c.isShort ? " short" : " long");
}

class CooldownButtonTest : public support::UiTest {
 protected:
  CooldownButtonTest() {
    // Button, label and cooldown sit on one object and the extra button is its child, so
    // deactivating that object hides them all together.
    engine::GameObject* go = MakeElement("BtnFree", MakeCanvas("Canvas"), {}, {200, 80});
    button = go->AddComponent<engine::Button>();
    label = go->AddComponent<engine::Text>("GET FREE");
    extra = MakeElement("BtnExtra", go, {}, {50, 50})->AddComponent<engine::Button>();
    cooldown = go->AddComponent<CooldownButton>();
    cooldown->button = button;
    cooldown->additionalButtons = {extra};
    cooldown->text = label;
  }
  /// Initialises with `seconds`; the completion re-initialises with no cooldown, as owners do.
  void Initialize(int seconds) {
    cooldown->DoInitialize(
        "GET FREE", seconds,
        [this] {
          // The restart happens inside the completion itself, so DoInitialize has to cope with
          // being called while the finished count is still reporting.
          ++completions;
          cooldown->DoInitialize("GET FREE", 0, {}, "");
        },
        "");
  }
  // One locked button is enough to make this false, so a test that needs both locked has to check
  // each one itself.
  [[nodiscard]] bool Clickable() const { return button->Interactable() && extra->Interactable(); }

  engine::Button* button = nullptr;
  engine::Button* extra = nullptr;
  engine::Text* label = nullptr;
  CooldownButton* cooldown = nullptr;
  int completions = 0;
};

TEST_F(CooldownButtonTest, TheCooldownLabelCounts1m30sDown) {
  engine::Time::SetTimeScale(0);  // the count runs on real time
  Initialize(90);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(extra->Interactable());
  // The samples fall at 0.5 s, 1.5 s and so on, away from the moments when the label changes. The
  // last step of the loop ends at 90.5 s, just past the end of the count.
  RunFor(0.5);  // sample in the middle of each second
  for (int left = 90; left >= 1; --left) {
    // The formatter supplies the expected text here; the literal texts below catch an error that
    // label and formatter would share.
    ASSERT_EQ(label->text(), CooldownButton::SecondsToTimeAgo(left, true)) << left;
    if (left == 90) {
      EXPECT_EQ(label->text(), "1m 30s");
    }
    if (left == 89) {
      EXPECT_EQ(label->text(), "1m 29s");
    }
    if (left == 60) {
      EXPECT_EQ(label->text(), "1m ");
    }
    if (left == 59) {
      EXPECT_EQ(label->text(), "59s");
    }
    if (left == 1) {
      EXPECT_EQ(label->text(), "1s");
    }
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Clickable());
    RunFor(1);
  }
  // One second after "1s" the owner's callback runs once and makes the button ready again.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(label->text(), "GET FREE");
  EXPECT_TRUE(Clickable());
  RunFor(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(CooldownButtonTest, NoCooldownMakesTheButtonsReadyAtOnceWithoutACountdown) {
  // Buttons and label start in the opposite state, so the checks prove that DoInitialize itself
  // changed them.
  button->SetInteractable(false);
  extra->SetInteractable(false);
  label->SetText("old");
  cooldown->DoInitialize(
      "WATCH", 0, [this] { ++completions; }, "");
  EXPECT_TRUE(Clickable());
  EXPECT_EQ(label->text(), "WATCH");
  EXPECT_FALSE(cooldown->Counting());
  RunFor(2);
  EXPECT_EQ(completions, 0);
}

TEST_F(CooldownButtonTest, ANewInitialisationReplacesTheRunningCount) {
  Initialize(10);
  RunFor(3.5);
  Initialize(5);
  EXPECT_EQ(label->text(), "5s");
  // The second count began at 3.5 s and ends at 8.5 s; this stops at 9 s, before the first count
  // would have ended at 10 s. The later 10 s would expose a leftover completion of the first.
  RunFor(5.5);
  EXPECT_EQ(completions, 1);  // only the second count completes
  RunFor(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(CooldownButtonTest, TheCountPausesWhileHiddenAndResumesUnclickableWhenShownAgain) {
  Initialize(5);
  RunFor(2.5);
  EXPECT_EQ(label->text(), "3s");
  cooldown->gameObject()->SetActive(false);
  RunFor(10);
  EXPECT_EQ(completions, 0);
  // Unlocking the button while it is hidden proves that showing it locks it again.
  button->SetInteractable(true);
  cooldown->gameObject()->SetActive(true);
  EXPECT_FALSE(Clickable());
  // The second already begun is not given back: the label goes from "3s" to "2s" on showing, and
  // the 2.5 s run below cover the two seconds left.
  EXPECT_EQ(label->text(), "2s");
  RunFor(2.5);
  EXPECT_EQ(completions, 1);
}

TEST_F(CooldownButtonTest, HidingAButtonWithoutReadyTextClearsItsLabel) {
  cooldown->DoInitialize("", 3, {}, "");
  EXPECT_EQ(label->text(), "3s");
  cooldown->gameObject()->SetActive(false);
  EXPECT_EQ(label->text(), "");
  // Initialising again while hidden supplies a ready text, so the next hide leaves that text in
  // the label instead of clearing it.
  cooldown->DoInitialize("READY", 0, {}, "");
  cooldown->gameObject()->SetActive(true);
  cooldown->gameObject()->SetActive(false);
  EXPECT_EQ(label->text(), "READY");
}

class CooldownButtonProfileTest : public support::GameDataTest {};

TEST_F(CooldownButtonProfileTest, TheRewardLabelShowsTheConfiguredAmountOnceThereIsAProfile) {
  auto* go = engine::GameObject::Create("BtnGem");
  auto* cooldown = go->AddComponent<CooldownButton>();
  cooldown->rewardAmountText = go->AddComponent<engine::Text>("keep");
  cooldown->DoInitialize("FREE REWARD 1", 0, {}, "rate");
  EXPECT_EQ(cooldown->rewardAmountText->text(), "keep");  // no profile yet

  LogInThroughFacade();
  // The last argument of DoInitialize is the key looked up in this configuration; a key that is
  // not there counts as 0.
  user().gameConfig = engine::Json{{"rate", 25}};
  cooldown->DoInitialize("FREE REWARD 1", 0, {}, "rate");
  EXPECT_EQ(cooldown->rewardAmountText->text(), "<sprite=0>x25");
  cooldown->rewardAmountFormat = "+{0} gems";
  cooldown->DoInitialize("FREE REWARD 1", 0, {}, "missing");
  EXPECT_EQ(cooldown->rewardAmountText->text(), "+0 gems");
}

}  // namespace
}  // namespace game
