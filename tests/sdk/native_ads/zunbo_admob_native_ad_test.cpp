/*
 * Follows a native ad panel from its creation to the point where it marks a request as running. A
 * panel needs the logged-in profile for its ad unit and for the ad removal flag, so the tests vary
 * the login answer and whether the panel exists before or after it. They then read the panel's
 * internal flags, its holder and the error log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "engine/ui/rect_transform.h"
#include "sdk/native_ads/zunbo_admob_native_ad.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using engine::GameObject;
using ZunboConstants::Http;

class NativeAdTest : public support::ZunboSdkTest {
 protected:
  /// A panel that asks for an ad at creation (when told so).
  ZunboAdmobNativeAd* Panel(bool requestOnAwake) {
    engine::World::ConstructionScope scope;  // the panel is set up before it wakes
    auto* root = GameObject::Create("Native ad");
    auto* holder = GameObject::Create("Holder", root);
    holder->AddComponent<engine::RectTransform>();
    auto* ad = root->AddComponent<ZunboAdmobNativeAd>();
    ad->nativeAdHolder = holder->GetComponent<engine::RectTransform>();
    ad->requestOnAwake = requestOnAwake;
    return ad;
  }
  static bool HolderShown(const ZunboAdmobNativeAd* ad) { return ad->nativeAdHolder->gameObject()->ActiveSelf(); }
  /// Logs in with this profile data merged into the server's answer.
  void LogInWith(engine::Json data) {
    // The patch has to be in place before the login, since it is merged into that answer.
    server().SetAnswerPatch(Http::Login, engine::Json{{"data", std::move(data)}});
    LogIn();
  }
};

TEST_F(NativeAdTest, APanelWaitsForTheProfileThenTakesTheAdUnitAndMarksItsRequest) {
  ZunboAdmobNativeAd* ad = Panel(true);
  RunFor(2);
  // Without a profile the panel keeps waiting: it neither gives up nor sends a request, however
  // long the login takes.
  EXPECT_TRUE(ad->_initializing);
  EXPECT_FALSE(ad->_requestingAd);
  EXPECT_FALSE(HolderShown(ad));

  LogInWith({{"adMob", {{"nativeId", "ca-native-1"}}}});
  Frames(2);
  EXPECT_TRUE(ad->_initialized);
  EXPECT_FALSE(ad->_initializing);
  EXPECT_EQ(ad->_nativeId, "ca-native-1");
  EXPECT_TRUE(ad->_requestingAd);
  EXPECT_NEAR(ad->_lastAutoRefreshTime, engine::Time::RealtimeSinceStartup(), 0.1);
}

TEST_F(NativeAdTest, APlayerWithAdRemovalNeverSeesTheHolder) {
  LogInWith({{"buyNoAds", true}, {"adMob", {{"nativeId", "ca-native-1"}}}});
  ZunboAdmobNativeAd* ad = Panel(true);
  Frames(2);
  EXPECT_FALSE(HolderShown(ad));
  EXPECT_FALSE(ad->_requestingAd);
  // An explicit request is refused too, not just the one made on waking.
  ad->RequestNativeAd({}, {});
  RunFor(1);
  EXPECT_FALSE(ad->_requestingAd);
}

TEST_F(NativeAdTest, WithoutAdMobSettingsOrWithAnEmptyAdUnitNothingIsRequested) {
  {
    // An empty object adds nothing to the answer, so the profile has no adMob section and both
    // errors are logged.
    LogInWith(engine::Json::object());
    engine::LogCapture log;
    ZunboAdmobNativeAd* ad = Panel(true);
    Frames(2);
    EXPECT_TRUE(log.ContainsError("Native ad not find admob config"));
    EXPECT_TRUE(log.ContainsError("Native ad request with empty appID"));
    EXPECT_FALSE(ad->_initialized || ad->_initializing || ad->_requestingAd);
  }
  // Drops the first login, so the next one fetches a profile with the new patch.
  ZunboLoginSupport::ResetForTests();
  LogInWith({{"adMob", {{"nativeId", ""}}}});
  engine::LogCapture log;
  ZunboAdmobNativeAd* ad = Panel(true);
  Frames(2);
  // The section exists this time and only its id is empty, so just the second error appears.
  EXPECT_FALSE(log.ContainsError("Native ad not find admob config"));
  EXPECT_TRUE(log.ContainsError("Native ad request with empty appID"));
  EXPECT_FALSE(ad->_initialized || ad->_requestingAd);
}

TEST_F(NativeAdTest, BuyingAdRemovalHidesEveryLivePanelAndADestroyedOneLeavesTheEvent) {
  LogInWith({{"adMob", {{"nativeId", "ca-native-1"}}}});
  ZunboAdmobNativeAd* kept = Panel(false);
  ZunboAdmobNativeAd* gone = Panel(false);
  Frames(1);
  // Each panel subscribes to the static event even when it requests no ad.
  EXPECT_EQ(ZunboAdmobNativeAd::OnBuyNoAds.Size(), 2u);
  gone->Destroy();
  Frames(1);
  EXPECT_EQ(GameObject::Find("Native ad"), kept->gameObject());
  // A destroyed panel must unsubscribe, or the event would call into an object that no longer
  // exists.
  EXPECT_EQ(ZunboAdmobNativeAd::OnBuyNoAds.Size(), 1u);

  // Shown by hand, because no ad was loaded and the hiding could not be observed otherwise.
  kept->nativeAdHolder->gameObject()->SetActive(true);
  ZunboAdmobNativeAd::OnBuyNoAds.Invoke();
  EXPECT_FALSE(HolderShown(kept));
  GameObject::Destroy(kept->gameObject());
  Frames(1);
  EXPECT_TRUE(ZunboAdmobNativeAd::OnBuyNoAds.Empty());
}

TEST_F(NativeAdTest, RequestsWaitingForTheProfileDoNotPileUpAndRunWithTheLatestCallbacks) {
  ZunboAdmobNativeAd* ad = Panel(false);
  ad->autoRefresh = true;
  // Half a second is far shorter than the two runs of 3 seconds, so a refresh falls due again and
  // again while no profile exists.
  ad->autoRequestInterval = 0.5f;
  int loaded = 0;
  ad->RequestNativeAd([&] { ++loaded; }, {});
  RunFor(3);  // the refresh asks every frame meanwhile
  // Compared with a later count rather than a fixed number, as other scheduled work may be
  // included.
  const std::size_t waits = engine::Scheduler::Count();
  RunFor(3);
  EXPECT_EQ(engine::Scheduler::Count(), waits) << "one waiting request, not one per frame";
  LogInWith({{"adMob", {{"nativeId", "ca-native-1"}}}});
  Frames(2);
  EXPECT_TRUE(ad->_requestingAd);
  // The callback given before the login must still be held when the request finally starts,
  // despite all the refreshes in between.
  ASSERT_TRUE(ad->_onAdLoadedCallback);
}

}  // namespace
}  // namespace zunbo
