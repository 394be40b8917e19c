// The newbie gift end to end in the real scene on the offline server: its button opens the SDK's
// first-reward popup, whose text names the configured gems; its get button plays a video whose
// gems the server pays with the gift, after which the home screen hides the button.
#include "game/gameplay/player/ui/newbie_gift_reward.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/popup/notices.h"
#include "sdk/ads/ads_first_reward_popup.h"
#include "support/offline_ads_fixture.h"

namespace {

using game::GamePlayScene;
using zunbo::AdsFirstRewardPopup;

class NewbieGiftRewardTest : public support::OfflineAdsTest {
 protected:
  void SetUp() override {
    OfflineAdsTest::SetUp();
    Boot(R"({"firstRewardAdStatus": true, "rateRewardedInterstitial": 20})");
    ASSERT_TRUE(Newbie()->ActiveSelf());
    Tap(Newbie());
    ASSERT_TRUE(AdsFirstRewardPopup::isShowing);
  }
  static engine::GameObject* Newbie() { return Find(GamePlayScene::kNewbieGiftButton); }
  static AdsFirstRewardPopup& popup() { return *AdsFirstRewardPopup::Instance(); }
};

TEST_F(NewbieGiftRewardTest, TheWatchedVideoPaysTheGiftOnceAndTheButtonGoes) {
  engine::Transform* content = popup().transform()->Find("Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->gameObject()->GetComponent<engine::Text>()->text(), "Watch a video and get 20 gems!");
  Tap(popup()._getButton->gameObject());
  EXPECT_FALSE(AdsFirstRewardPopup::isShowing);
  EXPECT_EQ(Overlay(), 1);
  ASSERT_TRUE(driver().RunUntil([] { return !Newbie()->ActiveSelf(); }, 10)) << "the gift is taken";
  EXPECT_EQ(Overlay(), 0);
  EXPECT_EQ(player().Gem().Value(), 20);

  // A second video at the same position pays nothing more: the gift is taken.
  AdsFirstRewardPopup::Open();
  Tap(popup()._getButton->gameObject());
  ASSERT_TRUE(driver().RunUntil([] { return Overlay() == 0; }, 10));
  RunFor(1);
  EXPECT_EQ(player().Gem().Value(), 20);
}

TEST_F(NewbieGiftRewardTest, AVideoThatFailsLeavesTheGiftOffered) {
  service().FailNextShows(platform::MediationAdUnit::RewardedVideo, 1);
  Tap(popup()._getButton->gameObject());
  ASSERT_TRUE(driver().RunUntil([] { return NoticeSays(game::Notices::kNoAds); }, 3));
  EXPECT_EQ(Overlay(), 0);
  RunFor(2);
  EXPECT_TRUE(Newbie()->ActiveSelf());
  EXPECT_EQ(player().Gem().Value(), 0);
}

TEST_F(NewbieGiftRewardTest, ClosingThePopupTakesNothing) {
  Tap(popup()._closeButton->gameObject());
  EXPECT_FALSE(AdsFirstRewardPopup::isShowing);
  RunFor(3);
  EXPECT_EQ(Overlay(), 0);
  EXPECT_FALSE(service().Showing().has_value());
  EXPECT_TRUE(Newbie()->ActiveSelf());
}

}  // namespace
