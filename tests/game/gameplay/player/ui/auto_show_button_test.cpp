/*
 * Checks a gift button that hides while its ad cooldown runs and then comes back. The component
 * first waits for a logged-in profile, then reads the reward and the cooldown from it and hides
 * its button until that time has passed. Hide starts another such period, and Lock switches the
 * click. The tests set the profile's data by hand after logging in.
 */
#include "game/gameplay/player/ui/auto_show_button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/modules/config/app_identity.h"
#include "support/game_data_fixture.h"

namespace game {
namespace {

class AutoShowButtonTest : public support::GameDataTest {
 protected:
  /// An online-gift style button: the component on a holder, the button on a child.
  AutoShowButton* Make() {
    auto* holder = engine::GameObject::Create("OnlineGift");
    auto* gift = holder->AddComponent<AutoShowButton>();
    gift->cdType = "onlineGiftCD";
    gift->rewardAmountType = "onlineGiftReward";
    auto* buttonObject = engine::GameObject::Create("Button", holder);
    gift->button = buttonObject->AddComponent<engine::Button>();
    gift->rewardAmountText = buttonObject->AddComponent<engine::Text>("");
    return gift;
  }
  // Logging in comes first, because user() is filled by it and the two assignments then replace
  // its config and cooldowns. The cooldown key is the type followed by the package id.
  void LogInWithCooldown(int seconds) {
    LogInThroughFacade();
    user().gameConfig = engine::Json{{"onlineGiftReward", 40}};
    user().adCooldownHelper.AssignData(engine::Json{{"onlineGiftCD_" + zunbo::AppIdentity::PackageId(), seconds}});
  }
  static bool Shown(const AutoShowButton* gift) { return gift->button->gameObject()->ActiveSelf(); }
};

TEST_F(AutoShowButtonTest, AfterHideItReappearsWhenTheCooldownHasPassedInRealTimeWhateverTheTimeScale) {
  for (float scale : {0.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(1);
    // Without this the second round would find the profile of the first and never go through the
    // waiting state.
    zunbo::ZunboLoginSupport::ResetForTests();
    AutoShowButton* gift = Make();
    Frames(3);
    EXPECT_FALSE(gift->Initialized());  // still waiting for a profile
    EXPECT_TRUE(Shown(gift));
    LogInWithCooldown(300);
    Frames(2);
    ASSERT_TRUE(gift->Initialized());
    EXPECT_FALSE(Shown(gift));
    EXPECT_EQ(gift->CooldownTime(), 300);
    EXPECT_EQ(gift->rewardAmountText->text(), "<sprite=0>x40");
    engine::Time::SetTimeScale(scale);
    // Disabled on purpose while hidden, to show that the reappearing button is made clickable
    // again.
    gift->button->SetInteractable(false);
    // 299 s is just short of the 300 s cooldown and the further 1.1 s passes it. Both are real
    // seconds, so scales 0 and 2 must give the same result.
    RunFor(299);
    EXPECT_FALSE(Shown(gift));
    RunFor(1.1);
    EXPECT_TRUE(Shown(gift));
    EXPECT_TRUE(gift->button->Interactable());
    engine::GameObject::Destroy(gift->gameObject());
    Frames(1);
  }
}

TEST_F(AutoShowButtonTest, HideStartsANewHiddenPeriodFromTheSdksCountdown) {
  AutoShowButton* gift = Make();
  LogInWithCooldown(0);
  Frames(2);
  EXPECT_TRUE(Shown(gift));  // no cooldown: back on the next frame
  user().adCooldownHelper.AssignData(engine::Json{{"onlineGiftCD_" + zunbo::AppIdentity::PackageId(), 60}});
  // The new 60 s count from this call: still hidden after 59.5 s, shown after 60.5 s.
  gift->Hide();
  EXPECT_FALSE(Shown(gift));
  RunFor(59.5);
  EXPECT_FALSE(Shown(gift));
  RunFor(1);
  EXPECT_TRUE(Shown(gift));
}

TEST_F(AutoShowButtonTest, LockTogglesTheClickAndRewritesTheRewardLabel) {
  AutoShowButton* gift = Make();
  LogInWithCooldown(0);
  Frames(2);
  gift->Lock(true);
  EXPECT_FALSE(gift->button->Interactable());
  // The changed reward reaches the label through Lock, which reads the config again.
  user().gameConfig = engine::Json{{"onlineGiftReward", 55}};
  gift->Lock(false);
  EXPECT_TRUE(gift->button->Interactable());
  EXPECT_EQ(gift->rewardAmountText->text(), "<sprite=0>x55");
}

TEST_F(AutoShowButtonTest, AComponentDestroyedBeforeAnyProfileLeavesItsButtonAlone) {
  AutoShowButton* gift = Make();
  engine::Button* button = gift->button;
  // Destroys the component alone. The holder and its child button live on, so the pointer saved
  // above stays usable.
  engine::GameObject::Destroy(gift);
  Frames(1);
  LogInWithCooldown(300);
  Frames(3);
  EXPECT_TRUE(button->gameObject()->ActiveSelf());  // the wait ended with the component
}

}  // namespace
}  // namespace game
