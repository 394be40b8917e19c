/*
 * Checks the static ad calls of ZunboSupport, which go to whichever adapter is installed. Without
 * one, a placeholder answers; tests that need control over answers or events install a scripted
 * adapter. The last two tests go through ZunboAdsStartup, which builds the adapter from a
 * registered factory and leaves its initialisation to a login. Adapter, factory and popup opener
 * are static state, so the fixture clears them after each test.
 */
#include "sdk/ads/zunbo_support_ads.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "sdk/ads/ads_flow_fixture.h"
#include "sdk/ads/zunbo_ads_null.h"
#include "sdk/ads/zunbo_ads_startup.h"
#include "sdk/modules/ads/ad_mode.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {
namespace {

using Http = ZunboConstants::Http;

class ZunboSupportAdsTest : public support::ZunboSdkTest {
 protected:
  // Some tests install an adapter that lives on their own stack and is gone once the test body
  // returns, so the installed pointer has to be cleared before the next test makes a call.
  void TearDown() override {
    ZunboSupport::SetZunboAds(nullptr);
    ZunboAdsStartup::SetAdapterFactory({});
    ZunboSupport::SetFirstRewardPopUpOpener({});
  }
};

TEST_F(ZunboSupportAdsTest, ThePlaceholderGrantsEveryRewardedFlowAtOnceWithoutAskingTheServer) {
  // Compares addresses to make sure that no adapter from elsewhere is answering the calls below.
  ASSERT_EQ(&ZunboSupport::zunboAds(), &ZunboSupport::NullAds());
  auto video = ZunboSupport::ShowVideoRewardAsync(RewardAdsPosition::Shop, "shopGemRewardCD", "Shop");
  auto rewardedInterstitial = ZunboSupport::ShowRewardIntersitialAsync(RewardAdsPosition::Normal);
  auto interstitial = ZunboSupport::ShowInterstitialAdAsync("Retry", "retryCD");
  auto init = ZunboSupport::Init();
  // No frame has run since the calls, so each flow must have finished inside its own call. The
  // assertion also guards the Result reads that follow.
  ASSERT_TRUE(video.IsDone() && rewardedInterstitial.IsDone() && interstitial.IsDone() && init.IsDone());
  EXPECT_TRUE(video.Result().isSuccess);
  EXPECT_TRUE(rewardedInterstitial.Result().isSuccess);
  EXPECT_TRUE(interstitial.Result());
  EXPECT_FALSE(ZunboSupport::IsRewardedVideoAvailable());
  // Gives a request that should not exist a few frames to reach the server before the list is
  // checked.
  Frames(3);
  EXPECT_TRUE(server().Requests().empty());
}

TEST_F(ZunboSupportAdsTest, AnAppOpenAdOnThePlaceholderIsALoggedErrorNotACrash) {
  ZunboAdsNull placeholder;
  EXPECT_THROW(placeholder.ShowOpenAppAD(), ZunboAdsNull::NotImplemented);
  engine::LogCapture log;
  int closed = 0;
  // Called directly, the placeholder throws; through ZunboSupport the exception ends as a logged
  // error. The callback is not run in that case, so a caller must not count on it to continue.
  ZunboSupport::ShowOpenAppAd([&] { ++closed; });
  EXPECT_TRUE(log.ContainsError("ShowOpenAppAD is not implemented"));
  EXPECT_EQ(closed, 0);
}

TEST_F(ZunboSupportAdsTest, ShowOpenAppAdCalledTwiceKeepsOnlyTheSecondCallback) {
  support::ScriptedAdsAdapter ads;
  ZunboSupport::SetZunboAds(&ads);
  std::vector<int> closed;
  ZunboSupport::ShowOpenAppAd([&] { closed.push_back(1); });
  ZunboSupport::ShowOpenAppAd([&] { closed.push_back(2); });
  // One close is fired after both calls. The result is 2 alone and not 1 followed by 2, so the
  // later callback replaces the earlier one instead of joining it.
  ads.OnOpenAdClosed().Invoke();
  EXPECT_EQ(closed, (std::vector<int>{2}));
}

// Counts by operation and not by event: both show events add to shows, and both close events add
// to closes.
struct PopupListener {
  int shows = 0;
  int closes = 0;
  std::vector<bool> statuses;
  void Show() { ++shows; }
  void Close() { ++closes; }
  void Status(bool watched) { statuses.push_back(watched); }
};

TEST_F(ZunboSupportAdsTest, AHandlerRegisteredTwiceIsHeldTwiceAndOneUnregisterRemovesOne) {
  support::ScriptedAdsAdapter ads;
  ZunboSupport::SetZunboAds(&ads);
  PopupListener game;
  const IZunboAds::PopupEvent::Handler show(&game, &PopupListener::Show);
  const IZunboAds::PopupEvent::Handler close(&game, &PopupListener::Close);
  const IZunboAds::StatusEvent::Handler status(&game, &PopupListener::Status);
  // Two rounds leave two copies of each handler on its event, and one removal each leaves one.
  // Shows then come to 1 + 1 = 2; the total would be 4 if the removals had missed and 0 if they
  // had taken both copies.
  for (int i = 0; i < 2; ++i) {
    ZunboSupport::RegisterCountDownPopUpInterstitialAdEvent(show, close);
    ZunboSupport::RegisterORewardInterstitialAdEvent(show, status);
    ZunboSupport::RegisterFirstRewardPopUpInterstitialAdEvent(close);
  }
  // Freshly built handlers of the same owner and operation remove a registration.
  ZunboSupport::UnRegisterCountDownPopUpInterstitialAdEvent({&game, &PopupListener::Show},
                                                            {&game, &PopupListener::Close});
  ZunboSupport::UnRegisterORewardInterstitialAdEvent({&game, &PopupListener::Show}, {&game, &PopupListener::Status});
  ZunboSupport::UnRegisterFirstRewardPopUpInterstitialAdEvent({&game, &PopupListener::Close});

  ads.OnShowPopUpReadyToZunbo().Invoke();
  ads.OnClosePopUpReadyToZunbo().Invoke();
  ads.OnStartShowingRewardInterstitial().Invoke();
  ads.OnReceiveInterstitialRewardAdStatus().Invoke(true);
  ads.OnCloseFirstRewardPopUp().Invoke();
  EXPECT_EQ(game.shows, 2) << "one left on each of the two show events";
  EXPECT_EQ(game.closes, 2) << "one left on each of the two close events";
  EXPECT_EQ(game.statuses, (std::vector<bool>{true}));
}

TEST_F(ZunboSupportAdsTest, BannersAndAvailabilityAreTheAdaptersAnswers) {
  support::ScriptedAdsAdapter ads;
  ZunboSupport::SetZunboAds(&ads);
  ads.SetIsLoadBanner(true);
  ads.rewardedVideoReady = true;
  EXPECT_TRUE(ZunboSupport::IsLoadBanner());
  // Loaded and displayed are separate answers: the banner counts as loaded here while it is not on
  // display.
  EXPECT_FALSE(ZunboSupport::IsBannerDisplay());
  EXPECT_TRUE(ZunboSupport::IsRewardedVideoAvailable());
  EXPECT_FALSE(ZunboSupport::IsConsentFormAvailable());
  EXPECT_TRUE(ZunboSupport::IsAppOpenAdAvailable());
}

TEST_F(ZunboSupportAdsTest, ThePlayerHasAdsWhenTheProfileCarriesIronSourceKeysOrAdMobSettings) {
  EXPECT_FALSE(ZunboSupport::IsHasAds()) << "no profile";
  LogIn();
  EXPECT_FALSE(ZunboSupport::IsHasAds()) << "neither network";
  server().SetAnswerPatch(Http::Info, {{"data", {{"ironSource", {{"appId", "app-1"}}}}}});
  // The patch changes only what the server will answer, so the stored profile has to be refreshed
  // before IsHasAds can see the new settings.
  ASSERT_TRUE(Await(ZunboSupport::RefreshUserAsync()).isSuccess);
  EXPECT_TRUE(ZunboSupport::IsHasAds());
  server().SetAnswerPatch(Http::Info, {{"data", {{"adMob", {{"bannerId", "b"}}}}}});
  ASSERT_TRUE(Await(ZunboSupport::RefreshUserAsync()).isSuccess);
  EXPECT_TRUE(ZunboSupport::IsHasAds());
}

TEST_F(ZunboSupportAdsTest, TheFirstRewardPopUpOpensThroughItsInstalledOpener) {
  engine::LogCapture log;
  // Without an opener the call logs an error and is not remembered: installing one later opens
  // nothing for it, so opened ends at 1 and not 2.
  ZunboSupport::ShowPopUpFirstReward();
  EXPECT_TRUE(log.ContainsError("no first-reward popup"));
  int opened = 0;
  ZunboSupport::SetFirstRewardPopUpOpener([&] { ++opened; });
  ZunboSupport::ShowPopUpFirstReward();
  EXPECT_EQ(opened, 1);
}

TEST_F(ZunboSupportAdsTest, TheStartupHookInstallsTheRegisteredAdapterWhichALoginInitialises) {
  ZunboAdsStartup::SetAdapterFactory(
      [](engine::GameObject& object) -> ZunboAdsBase* { return object.AddComponent<support::ScriptedAdsAdapter>(); });
  ZunboAdsStartup::InstallStartupHook();
  // Starts on the other network, so that the IronSource check below proves the startup changed the
  // mode.
  ZunboLoginSupport::adMode = AdMode::Admob;
  engine::SceneManager::Register("Login", [] {});
  (void)engine::SceneManager::LoadSceneAsync("Login");
  Frames(2);

  // Nothing has called CreateAdapter directly yet, so finding the object shows that the startup
  // hook did the work.
  engine::GameObject* object = engine::GameObject::Find(ZunboAdsStartup::kObjectName);
  ASSERT_NE(object, nullptr);
  auto* adapter = object->GetComponent<support::ScriptedAdsAdapter>();
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(&ZunboSupport::zunboAds(), adapter);
  EXPECT_EQ(ZunboLoginSupport::adMode, AdMode::IronSource);
  EXPECT_EQ(ZunboAdsStartup::CreateAdapter(), adapter) << "one adapter per run";
  EXPECT_EQ(adapter->inits, 0) << "started only by a login";

  LogIn();
  EXPECT_EQ(adapter->inits, 1);
  // The profile was already in place when the adapter was initialised, so a login must store it
  // before starting the ads.
  EXPECT_TRUE(adapter->profileAtInit);
}

TEST_F(ZunboSupportAdsTest, WithoutARegisteredAdapterThePlaceholderStays) {
  engine::LogCapture log;
  // A creation without a factory returns null, keeps the placeholder installed and leaves no empty
  // object behind in the scene.
  EXPECT_EQ(ZunboAdsStartup::CreateAdapter(), nullptr);
  EXPECT_EQ(&ZunboSupport::zunboAds(), &ZunboSupport::NullAds());
  EXPECT_EQ(engine::GameObject::Find(ZunboAdsStartup::kObjectName), nullptr);
  EXPECT_TRUE(log.ContainsError("no ad adapter registered"));
}

}  // namespace
}  // namespace zunbo
