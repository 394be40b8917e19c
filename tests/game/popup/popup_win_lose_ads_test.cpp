// The result popup's advertising in the real scene: the video that triples the reward (and skips
// the interstitial), the interstitial on continue by its cooldown, the triple-reward button's
// countdown, and the notices when there is no connection or no video.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager.h"
#include "game/model/player.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_win_lose.h"
#include "game/viewmodel/player_vm.h"
#include "sdk/modules/config/app_identity.h"
#include "support/gameplay_fixture.h"
#include "support/scripted_ads_adapter.h"

namespace {

using ID = game::Constans::PopupID;
using Verdict = support::ScriptedAdsAdapter::Verdict;

// Runs the win popup in the offline-booted scene with a scripted adapter as the ad network. The
// purse starts at 40 coins, so each expected balance reads as 40 plus what was granted, and
// ads.shows records which videos and interstitials were asked for.
class PopupWinLoseAdsTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    zunbo::ZunboSupport::SetZunboAds(&ads);
    player().Coin() = 40;
  }
  // Reachability and the adapter pointer are static, so they outlive the test. The pointer must be
  // cleared here because the adapter is a member of the fixture and is destroyed right after.
  void TearDown() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    zunbo::ZunboSupport::SetZunboAds(nullptr);
  }

  static game::Player& player() { return *game::PlayerVM::Instance().Player(); }
  static game::PopupController* Popup(const char* id) { return game::PopupManager::Instance()->Find(id); }
  static engine::GameObject* Part(const char* name) {
    return Popup(ID::PopupWin)->transform()->Find(name)->gameObject();
  }
  /// Shows the win popup with the reward and runs until its continue button is there.
  void ShowWin(int reward) {
    game::PopupManager::Instance()->ShowPopup(ID::PopupWin, reward);
    // The reveal takes time, so the tests wait for the continue button instead of a fixed delay. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(driver().RunUntil([] { return Part("TxtContinue")->ActiveSelf(); }, 3));
  }
  // A cooldown is keyed by its type and the package id joined with an underscore. Set it before
  // ShowWin or the tap that is meant to meet it.
  void Cooldown(const char* type, int seconds) {
    user().adCooldownHelper.AssignData({{std::string(type) + "_" + zunbo::AppIdentity::PackageId(), seconds}});
  }
  // Answers false while the notice does not exist or is hidden, so it can be polled by RunUntil
  // before the notice has ever been shown.
  static bool NoticeSays(const char* text) {
    const game::PopupController* notice = Popup(ID::PopupNotication);
    if (!notice || !notice->isShow) return false;
    return notice->transform()->Find("Description")->gameObject()->GetComponent<engine::Text>()->text() == text;
  }
  // The overlay keeps a count, not a flag: 1 means one show is still open, and 0 means every show
  // was matched by a hide, on the failure paths too.
  static int Overlay() { return game::LoadingManager::Instance()->countShow; }

  support::ScriptedAdsAdapter ads;
};

TEST_F(PopupWinLoseAdsTest, AWatchedVideoPaysThreeTimesTheRewardWithoutAnInterstitial) {
  ShowWin(250);
  EXPECT_TRUE(Part("BtnVideoReward")->ActiveSelf());
  EXPECT_TRUE(Part("BtnVideoReward")->GetComponent<engine::Button>()->Interactable());
  Tap(Part("BtnVideoReward"));
  EXPECT_EQ(Overlay(), 1) << "the busy overlay is up while the video plays";
  ASSERT_TRUE(driver().RunUntil([] { return Popup(ID::PopupReadyStart)->isShow; }, 10));
  // The video pays 3 x 250 = 750 instead of the plain 250, not on top of it, so the balance is
  // 790.
  EXPECT_EQ(player().Coin().Value(), 40 + 750);
  EXPECT_EQ(ads.shows, std::vector<std::string>{"rewarded:"});
  EXPECT_EQ(Overlay(), 0);
  EXPECT_FALSE(Part("BtnVideoReward")->ActiveSelf());

  // The watched video lasts for the popup's life: the next result skips the interstitial too.
  ASSERT_TRUE(driver().RunUntil([] { return !Popup(ID::PopupReadyStart)->isShow; }, 10));
  ShowWin(100);
  Tap(Part("TxtContinue"));
  // The second result pays its plain 100, giving 890: the earlier video spares the player the
  // interstitial but does not triple later rewards.
  EXPECT_EQ(player().Coin().Value(), 40 + 750 + 100);
  EXPECT_EQ(ads.shows, std::vector<std::string>{"rewarded:"});
}

TEST_F(PopupWinLoseAdsTest, ContinueAwaitsTheInterstitialOnlyWhenItsCooldownIsOver) {
  ads.verdict = Verdict::Silent;  // the interstitial stays on screen until the test ends it
  ShowWin(250);
  Tap(Part("TxtContinue"));
  EXPECT_EQ(ads.shows, std::vector<std::string>{"interstitial:win_lose"});
  RunFor(1);
  EXPECT_EQ(player().Coin().Value(), 40) << "the coins wait for the interstitial";
  EXPECT_EQ(Overlay(), 1);
  // Calling the success hook by hand plays the part of the ad network reporting the end of the ad.
  // That call, not the passing of time, releases the coins and the overlay.
  zunbo::ZunboAdsBase::CallHook(ads.InterstitialOnAdSuccess);
  ASSERT_TRUE(driver().RunUntil([] { return Popup(ID::PopupReadyStart)->isShow; }, 5));
  EXPECT_EQ(player().Coin().Value(), 40 + 250);
  EXPECT_EQ(Overlay(), 0);
  ASSERT_TRUE(driver().RunUntil([] { return !Popup(ID::PopupReadyStart)->isShow; }, 10));

  // Thirty seconds is far longer than the rest of the test. Continue therefore pays within the tap
  // itself, 290 + 100 = 390, and the list of shows keeps its single entry.
  Cooldown(game::PopupWinLose::kBackToMainCD, 30);
  ShowWin(100);
  Tap(Part("TxtContinue"));
  EXPECT_EQ(player().Coin().Value(), 40 + 250 + 100) << "cooling down: no interstitial is asked for";
  EXPECT_EQ(ads.shows.size(), 1u);
}

// No time is run between the tap and the checks: a refused ad must pay, open the get-ready popup
// and drop the overlay at once, or the player would be stuck on the result.
TEST_F(PopupWinLoseAdsTest, AnInterstitialThatFailsStillGrantsTheCoins) {
  ads.verdict = Verdict::Fail;
  ShowWin(250);
  Tap(Part("TxtContinue"));
  EXPECT_EQ(ads.shows, std::vector<std::string>{"interstitial:win_lose"});
  EXPECT_EQ(player().Coin().Value(), 40 + 250);
  EXPECT_TRUE(Popup(ID::PopupReadyStart)->isShow);
  EXPECT_EQ(Overlay(), 0);
}

TEST_F(PopupWinLoseAdsTest, AVideoNotWatchedShowsTheNoAdsNoticeAndKeepsTheReward) {
  ads.verdict = Verdict::Fail;
  ShowWin(250);
  Tap(Part("BtnVideoReward"));
  ASSERT_TRUE(driver().RunUntil([] { return NoticeSays(game::Notices::kNoAds); }, 3));
  EXPECT_TRUE(Popup(ID::PopupWin)->isShow);
  EXPECT_EQ(Overlay(), 0);
  auto* popup = Popup(ID::PopupWin)->GetComponent<game::PopupWinLose>();
  // The reward is neither tripled nor spent by the failed try. The retry below depends on this: it
  // pays 3 x 250 and ends at 790.
  EXPECT_EQ(popup->money, 250);
  EXPECT_FALSE(popup->isShowReward);
  EXPECT_TRUE(Part("BtnVideoReward")->ActiveSelf());
  EXPECT_EQ(player().Coin().Value(), 40) << "nothing granted";

  // The button stays usable: once the notice is closed, a video that plays now triples the reward.
  game::PopupManager::Instance()->HidePopup(ID::PopupNotication);
  RunFor(1);
  EXPECT_TRUE(Part("BtnVideoReward")->GetComponent<engine::Button>()->Interactable());
  ads.verdict = Verdict::Grant;
  Tap(Part("BtnVideoReward"));
  ASSERT_TRUE(driver().RunUntil([] { return Popup(ID::PopupReadyStart)->isShow; }, 10));
  EXPECT_EQ(ads.shows, (std::vector<std::string>{"rewarded:", "rewarded:"}));
  EXPECT_EQ(player().Coin().Value(), 40 + 750);
}

TEST_F(PopupWinLoseAdsTest, WithoutAConnectionTheVideoButtonOnlyTellsSo) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // The game manager does not have to see the lost connection at once, so it gets a little over a
  // second. The ASSERT makes sure the popup opens in the offline state.
  RunFor(1.1);
  ASSERT_FALSE(gameManager().HasInternet());
  ShowWin(250);
  Tap(Part("BtnVideoReward"));
  Frames(1);
  EXPECT_TRUE(NoticeSays(game::Notices::kNoInternet));
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_EQ(Overlay(), 0);
}

TEST_F(PopupWinLoseAdsTest, TheVideoButtonCountsDownItsCooldownThenOffersTheVideoAgain) {
  Cooldown(game::PopupWinLose::kDoubleRewardCD, 3);
  ShowWin(250);
  auto* button = Part("BtnVideoReward")->GetComponent<engine::Button>();
  auto* label = Part("BtnVideoReward")->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
  EXPECT_FALSE(button->Interactable());
  EXPECT_NE(label->text(), game::PopupWinLose::kVideoRewardLabel);
  // The reveal inside ShowWin has already used part of the three seconds, so 2.5 more reach the
  // end of the cooldown. The reveal must stay shorter than the cooldown for the disabled state
  // above to be seen.
  RunFor(2.5);  // the cooldown table and the button both count real seconds
  EXPECT_EQ(label->text(), game::PopupWinLose::kVideoRewardLabel);
  EXPECT_TRUE(button->Interactable());
}

}  // namespace
