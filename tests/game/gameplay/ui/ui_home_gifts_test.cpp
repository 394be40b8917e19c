// The home screen's gifts in the real scene on the offline server, whose profiles carry simulated
// ironSource keys: the newbie gift button in step with the profile, the online gift's video with
// the gems the server grants, and the reactions to the SDK's ad events and to a reconnection.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/notices.h"
#include "sdk/modules/save/data_save.h"
#include "support/offline_ads_fixture.h"

namespace {

using game::GamePlayScene;
using platform::MediationAdUnit;

class UIHomeGiftsTest : public support::OfflineAdsTest {
 protected:
  // Looked up anew on each call, and found while inactive too, so a test can watch the button
  // disappear and return.
  static engine::GameObject* Newbie() { return Find(GamePlayScene::kNewbieGiftButton); }
  static engine::GameObject* Online() { return Find(GamePlayScene::kOnlineGiftButton); }
};

TEST_F(UIHomeGiftsTest, TheNewbieGiftButtonShowsWhileTheGiftIsOfferedAndNotTaken) {
  Boot(R"({"firstRewardAdStatus": true})");
  EXPECT_TRUE(Newbie()->ActiveSelf());
  // The record has to change before the event, since the event triggers the reload that reads it.
  // The button follows when that reload is answered, hence the wait.
  zunbo::DataSave::SetInt("__firstRewardAd", 1);  // the server records the gift as taken
  adapter().OnCloseFirstRewardPopUp().Invoke();   // the SDK: the newbie gift popup has closed
  ASSERT_TRUE(driver().RunUntil([] { return !Newbie()->ActiveSelf(); }, 3));
}

TEST_F(UIHomeGiftsTest, APlayerNotOfferedTheGiftNeverSeesItsButton) {
  Boot("{}");
  EXPECT_FALSE(Newbie()->ActiveSelf());
  // Both the closed popup and a reconnection refresh the button. Neither may bring it up for a
  // profile without the offer, and the 2 s give a late answer time to do so.
  adapter().OnCloseFirstRewardPopUp().Invoke();
  game::EventManager::Emit(game::EventID::InternetConnected);
  RunFor(2);
  EXPECT_FALSE(Newbie()->ActiveSelf());
}

TEST_F(UIHomeGiftsTest, AWatchedOnlineGiftHidesTheButtonForItsCooldownAndBringsTheGems) {
  Boot(R"({"rateAd5Minute": 7})");
  Cooldown(GamePlayScene::kOnlineGiftCooldown, 0);
  ASSERT_TRUE(driver().RunUntil([] { return Online()->ActiveSelf(); }, 2));
  // The amount comes from the profile's rateAd5Minute, here 7, and the same 7 gems are expected
  // after the video.
  EXPECT_EQ(Find("RewardAmount")->GetComponent<engine::Text>()->text(), "<sprite=0>x7");
  Tap(Online());
  EXPECT_EQ(Overlay(), 1);
  ASSERT_TRUE(driver().RunUntil([this] { return service().Showing().has_value(); }, 2)) << "the video plays";
  // Set while the video is still playing, so the profile reloaded after the reward already carries
  // the new cooldown and the button has a reason to hide.
  Cooldown(GamePlayScene::kOnlineGiftCooldown, 30);  // what the server sets with the reward
  ASSERT_TRUE(driver().RunUntil([] { return !Online()->ActiveSelf(); }, 10)) << "hidden once the video paid";
  ASSERT_TRUE(driver().RunUntil([] { return Overlay() == 0; }, 5));
  EXPECT_EQ(player().Gem().Value(), 7) << "the gems come with the profile reload";
  ASSERT_TRUE(driver().RunUntil([] { return game::PlayerUIController::Instance()->gem->text() == "7"; }, 5))
      << "the currency bar flies them in";
  // These 15 s lie within the 30 s cooldown, and the wait of up to 20 s after them reaches past
  // its end, as 15 + 20 = 35.
  RunFor(15);
  EXPECT_FALSE(Online()->ActiveSelf());
  ASSERT_TRUE(driver().RunUntil([] { return Online()->ActiveSelf(); }, 20)) << "back when the cooldown ran out";
}

TEST_F(UIHomeGiftsTest, AnOnlineGiftThatFailsShowsTheNoAdsNoticeAndStaysClickable) {
  Boot("{}");
  ASSERT_TRUE(driver().RunUntil([] { return Online()->ActiveSelf(); }, 2));
  // Fails only the next rewarded video. The cooldown is not started by it, so the button must
  // remain visible and usable for another try.
  service().FailNextShows(MediationAdUnit::RewardedVideo, 1);
  Tap(Online());
  ASSERT_TRUE(driver().RunUntil([] { return NoticeSays(game::Notices::kNoAds); }, 3));
  EXPECT_EQ(Overlay(), 0);
  EXPECT_TRUE(Online()->ActiveSelf());
  EXPECT_TRUE(Online()->GetComponent<engine::Button>()->Interactable());
  EXPECT_EQ(player().Gem().Value(), 0);
}

TEST_F(UIHomeGiftsTest, WithoutAConnectionTheOnlineGiftOnlyTellsSo) {
  Boot("{}");
  ASSERT_TRUE(driver().RunUntil([] { return Online()->ActiveSelf(); }, 2));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // Gives the periodic connectivity check time to notice the loss before the tap; the gift then
  // neither raises the overlay nor starts a video.
  RunFor(1.1);
  Tap(Online());
  Frames(1);
  EXPECT_TRUE(NoticeSays(game::Notices::kNoInternet));
  EXPECT_EQ(Overlay(), 0);
  EXPECT_TRUE(service().Showing() == std::nullopt);
}

TEST_F(UIHomeGiftsTest, AReconnectionRefreshesTheButtonOnlyWhileTheHomeScreenIsActive) {
  Boot(R"({"firstRewardAdStatus": true})");
  ASSERT_TRUE(Newbie()->ActiveSelf());
  // With the gift recorded as taken, a refresh would hide the button. Finding it still active
  // after the event therefore proves that none took place.
  zunbo::DataSave::SetInt("__firstRewardAd", 1);
  game::UIControlManager::Instance()->OpenShop();  // the home screen goes away
  ASSERT_TRUE(driver().RunUntil([] { return !Find(GamePlayScene::kUIHome)->ActiveSelf(); }, 3));
  int reloads = 0;
  // Counts profile reloads from here on, so those of the boot do not matter.
  zunbo::ZunboSupport::GetUser()->onReLoadUser += engine::Delegate<void()>(this, "reload", [&] { ++reloads; });
  game::EventManager::Emit(game::EventID::InternetConnected);
  RunFor(2);
  EXPECT_EQ(reloads, 0) << "an inactive home screen does not listen";
  EXPECT_TRUE(Newbie()->ActiveSelf());

  game::UIControlManager* screens = game::UIControlManager::Instance();
  screens->Back(screens->UIShop.get());
  ASSERT_TRUE(driver().RunUntil([] { return Find(GamePlayScene::kUIHome)->ActiveSelf(); }, 3));
  zunbo::DataSave::SetInt("__firstRewardAd", 0);
  // Home listens again once it is active, so the same event that was ignored above now leads to a
  // reload. Only a lower bound is checked, because other listeners may add reloads of their own.
  game::EventManager::Emit(game::EventID::InternetConnected);
  // The shop's offerwall buttons reload the profile on a reconnection as well.
  ASSERT_TRUE(driver().RunUntil([&] { return reloads >= 1; }, 3));
}

TEST_F(UIHomeGiftsTest, ARewardedInterstitialHoldsTheOverlayAndItsEndIsAnswered) {
  Boot(R"({"firstRewardAdStatus": true})");
  adapter().OnStartShowingRewardInterstitial().Invoke();
  EXPECT_EQ(Overlay(), 2) << "the home screen's and the battle controller's requests";
  // Written before the status arrives, because the successful status starts the reload that reads
  // it.
  zunbo::DataSave::SetInt("__firstRewardAd", 1);
  adapter().OnReceiveInterstitialRewardAdStatus().Invoke(true);
  // One status releases both requests, and it does so within the call. A request left behind would
  // keep the overlay up for good.
  EXPECT_EQ(Overlay(), 0);
  EXPECT_TRUE(game::PlayerUIController::Instance()->WaitEarnGem());
  ASSERT_TRUE(driver().RunUntil([] { return !Newbie()->ActiveSelf(); }, 3)) << "reloaded and refreshed";

  // A failed ad is reported only when the connection is missing: the same call is silent here and
  // shows the notice after reachability is cut below.
  adapter().OnReceiveInterstitialRewardAdStatus().Invoke(false);  // with a connection: nothing to say
  Frames(1);
  EXPECT_FALSE(NoticeSays(game::Notices::kNoInternet));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  RunFor(1.1);
  adapter().OnReceiveInterstitialRewardAdStatus().Invoke(false);
  Frames(1);
  EXPECT_TRUE(NoticeSays(game::Notices::kNoInternet));
}

}  // namespace

namespace {

TEST_F(UIHomeGiftsTest, AProfileWithoutAnAdNetworkIsNotOfferedTheOnlineGift) {
  BootOnline(Account(0, 0, 0, 0));  // the loopback server's profiles carry no ad keys
  // Two frames give the home screen time to settle its gifts from the loaded profile.
  Frames(2);
  EXPECT_FALSE(Find(game::GamePlayScene::kOnlineGift)->ActiveSelf());
}

}  // namespace
