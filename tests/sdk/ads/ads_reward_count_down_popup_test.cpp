/*
 * Drives the countdown popup by setting its process-wide time by hand and stepping frames, then
 * reads the label, the flag and the order of events. The popup only displays the time and reacts
 * when it runs out; lowering it is left to the caller. Because that time is static, each test must
 * leave it at its default for the next.
 */
#include "sdk/ads/ads_reward_count_down_popup.h"

#include <gtest/gtest.h>

#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/text.h"
#include "sdk/ads/ads_popup_fixture.h"
#include "support/ui_clicker.h"

namespace {

using zunbo::AdsRewardCountDownPopup;

class AdsRewardCountDownPopupTest : public support::AdsPopupTest<AdsRewardCountDownPopup> {
 protected:
  AdsRewardCountDownPopupTest() {
    // Static, because the resources are given its address and it has to outlive the single test
    // that registers it.
    static engine::Prefab countdown("CountDown", [](engine::GameObject* parent) {
      return BuildPopup(parent, "CountDown", 999, [](AdsRewardCountDownPopup& popup, engine::GameObject* root) {
        popup._cancelButton = Button(root, "Cancel");
        engine::GameObject* label = engine::GameObject::Create("CountDownText", root);
        label->AddComponent<engine::RectTransform>();
        popup._countDownText = label->AddComponent<engine::Text>("");
      });
    });
    engine::Resources::RegisterPrefab("AdsRewardCountDownPopup", &countdown);
  }
  // Restores the starting value that the first test expects, whatever a test has set.
  ~AdsRewardCountDownPopupTest() override { AdsRewardCountDownPopup::CountDownTime = 6; }
  static std::string Label() { return live()._countDownText->text(); }
};

TEST_F(AdsRewardCountDownPopupTest, ShowsTheTimeLeftInWholeSecondsAndPaysInTheFrameItRunsOut) {
  CountEvents();
  EXPECT_FLOAT_EQ(AdsRewardCountDownPopup::CountDownTime, 6);
  AdsRewardCountDownPopup::CountDownTime = 2.6f;
  AdsRewardCountDownPopup::Open();
  Frames(2);
  // 2.6 s shows as 3, so the fraction is not simply cut off.
  EXPECT_EQ(Label(), "3");
  EXPECT_FLOAT_EQ(AdsRewardCountDownPopup::CountDownTime, 2.6f);  // whoever opened it lowers it
  EXPECT_TRUE(AdsRewardCountDownPopup::isShowing);

  // Overshooting zero stands for a long last frame: the time is clamped to 0 and the label shows
  // no negative number.
  AdsRewardCountDownPopup::CountDownTime = -0.4f;
  Frames(1);
  EXPECT_FLOAT_EQ(AdsRewardCountDownPopup::CountDownTime, 0);
  EXPECT_EQ(Label(), "0");
  // The reward is raised before the close here, so a listener to the close event can count on the
  // reward having been announced.
  EXPECT_EQ(events, "open;get;close;");
  EXPECT_FALSE(AdsRewardCountDownPopup::isShowing);
  Frames(2);
  EXPECT_EQ(events, "open;get;close;");  // closed: nothing more
}

TEST_F(AdsRewardCountDownPopupTest, CancelClosesWithoutTheReward) {
  CountEvents();
  AdsRewardCountDownPopup::Open();
  support::ClickButton(live()._cancelButton->gameObject());
  Frames(1);
  // The absence of "get;" is the point: cancelling ends the popup without paying.
  EXPECT_EQ(events, "open;close;");
  EXPECT_FALSE(live().gameObject()->ActiveSelf());
}

}  // namespace
