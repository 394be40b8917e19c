// The battle controller's SDK hooks: the app-open ad, the banner around battles, the newbie gift
// offered once, the rewarded interstitial's overlay, and the connectivity watch whose reconnection
// reloads the profile (or logs in again and restarts the offerwalls) before it is announced.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/io/player_prefs.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/popup/loading_manager.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/server/fake_server.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "support/case_name.h"
#include "support/game_data_fixture.h"
#include "support/scripted_ads_adapter.h"

namespace {

using game::EventID;
using game::GameManager;

// Runs GameManager against a scripted ads adapter, a fake or loopback server and a network state
// the test can switch, and checks what it shows and announces. The fixture installs its hooks
// before a test creates the manager, because the scene start already uses them. Ad calls collect
// in ads.banners, while heard takes the connection events and, in some tests, reloads and
// offerwall starts. The reconnection tests drop the network, let the watch notice, restore it and
// compare the whole of heard, so both order and repeats count.
constexpr const char* kBanner = "BOTTOM Banner Default 0x0";

class GameManagerSdkTest : public support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // The fake server is the default; tests that must hold back or refuse an answer switch to the
    // loopback server.
    config().isFakeServer = true;
    game::EventManager::Reset();
    zunbo::ZunboSupport::SetZunboAds(&ads);
    zunbo::ZunboSupport::SetFirstRewardPopUpOpener([this] { ++giftsOffered; });
    // Without an app-open ad the gift is offered right at the scene start; the case that needs the
    // ad replaces this provider.
    zunbo::ZunboSupport::SetAppOpenAdProvider([] { return false; });
    loading = engine::GameObject::Create("Loading")->AddComponent<game::LoadingManager>();
    // The event number in the name keeps this owner's two subscriptions apart.
    for (auto event : {EventID::InternetConnected, EventID::InternetDisconnected})
      game::EventManager::Resgister(event,
                                    {this, "heard" + std::to_string(static_cast<int>(event)), [this, event](std::any) {
                                       heard.push_back(event == EventID::InternetConnected ? "connected" : "lost");
                                     }});
  }
  void TearDown() override {
    // The reachability and the hooks are static and outlive the test, and several hooks capture
    // this fixture, so they are put back before it is destroyed.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    zunbo::ZunboSupport::SetZunboAds(nullptr);
    zunbo::ZunboSupport::SetFirstRewardPopUpOpener({});
    zunbo::ZunboSupport::SetAppOpenAdProvider({});
    zunbo::ZunboSupport::SetTapJoyInitializer({});
    zunbo::ZunboFyberInit::SetInitializer({});
    game::EventManager::Reset();
  }

  /// Logs in offline and gives the profile the no-ads purchase and the gift's state.
  void Profile(bool buyNoAds, bool offered, bool taken) {
    LogInThroughFacade();
    // The parsed JSON is a copy: the edits reach the local user through LoadUser, while the
    // server's own record stays as it was.
    engine::Json data = engine::Json::parse(zunbo::FakeServer::Instance().UserInfo())["data"];
    data["buyNoAds"] = buyNoAds;
    data["adMob"] = {{"firstRewardAdStatus", offered}};
    data["firstRewardAd"] = taken;
    ASSERT_TRUE(user().LoadUser(data));
  }
  GameManager* CreateManager() { return engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); }
  static void Network(bool on) {
    engine::Application::SetInternetReachability(on ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                    : engine::NetworkReachability::NotReachable);
  }

  support::ScriptedAdsAdapter ads;
  game::LoadingManager* loading = nullptr;
  int giftsOffered = 0;
  std::vector<std::string> heard;
};

// One profile and device state with the results expected from it. The offered and taken flags go
// into the profile, offeredBefore into the device's preferences, and giftsAtStart counts the
// offers made before any app-open ad closes.
struct StartCase {
  const char* name;
  bool buyNoAds, offered, taken, offeredBefore, appOpenAd;
  std::vector<std::string> banners;
  int giftsAtStart;
};
// Lets a failure message show the case's name instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class GameManagerStartTest : public GameManagerSdkTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(GameManagerStartTest, TheSceneStartShowsTheAdsAndOffersTheGiftOncePerDevice) {
  const StartCase& c = GetParam();
  Profile(c.buyNoAds, c.offered, c.taken);
  // Both settings have to be in place before CreateManager, since the scene start reads them.
  if (c.offeredBefore) engine::PlayerPrefs::SetInt(GameManager::kShowNewbieGiftDialog, 1);
  if (c.appOpenAd) zunbo::ZunboSupport::SetAppOpenAdProvider([] { return true; });

  CreateManager();

  EXPECT_EQ(ads.banners, c.banners);
  EXPECT_EQ(giftsOffered, c.giftsAtStart);
  // The close is signalled in every case. AppOpenAdFirst goes from 0 to 1 offer here, while
  // NewPlayer has to stay at 1.
  ads.OnOpenAdClosed().Invoke();  // with an app-open ad the gift waits for it to close
  const bool offered = c.offered && !c.taken && !c.offeredBefore;
  EXPECT_EQ(giftsOffered, offered ? 1 : 0);
  // The preference records an offer, not a taken gift: GiftTaken makes no offer and leaves it at
  // 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::kShowNewbieGiftDialog), offered || c.offeredBefore ? 1 : 0);

  // The next scene (or the next start) does not offer it again, taken or not.
  CreateManager();
  ads.OnOpenAdClosed().Invoke();
  EXPECT_EQ(giftsOffered, offered ? 1 : 0);
}

// After the name come buyNoAds, offered, taken, offeredBefore and appOpenAd, then the banner calls
// and the gift count expected at the start.
INSTANTIATE_TEST_SUITE_P(
    Profiles, GameManagerStartTest,
    ::testing::Values(StartCase{"NewPlayer", false, true, false, false, false, {kBanner}, 1},
                      StartCase{"AppOpenAdFirst", false, true, false, false, true, {"openApp", kBanner}, 0},
                      StartCase{"NoAdsBuyerStillGetsTheGift", true, true, false, false, false, {}, 1},
                      StartCase{"GiftTaken", false, true, true, false, false, {kBanner}, 0},
                      StartCase{"GiftNotOffered", false, false, false, false, false, {kBanner}, 0},
                      StartCase{"OfferedOnThisDeviceBefore", false, true, false, true, false, {kBanner}, 0}),
    support::CaseName);

TEST_F(GameManagerSdkTest, TheBannerLeavesForTheBattleAndReturnsAfterItButNeverForANoAdsBuyer) {
  for (const bool noAds : {false, true}) {
    SCOPED_TRACE(noAds);
    Profile(noAds, false, false);
    GameManager* manager = CreateManager();
    // Drops the calls made at the scene start, so the record holds only those around the battle.
    ads.banners.clear();
    game::EventManager::Emit(EventID::OnStartGame);
    // The hide call goes out for a no-ads buyer too; only the return of the banner depends on the
    // purchase.
    EXPECT_EQ(ads.banners, std::vector<std::string>{"hide"});
    game::EventManager::Emit(EventID::OnEndGame);
    const std::vector<std::string> expected = noAds ? std::vector<std::string>{"hide"}
                                                    : std::vector<std::string>{"hide", kBanner};
    EXPECT_EQ(ads.banners, expected);
    // Removed at once, so that this manager does not answer the next round's events as well.
    engine::GameObject::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(GameManagerSdkTest, ARegainedConnectionIsAnnouncedOnceAfterTheProfileReload) {
  Profile(false, false, false);
  int reloads = 0;
  // The reload writes into the same list as the connection events, which makes their order
  // visible.
  user().onReLoadUser += engine::Delegate<void()>(this, "reload", [&] {
    ++reloads;
    heard.push_back("reloaded");
  });
  GameManager* manager = CreateManager();
  EXPECT_TRUE(manager->HasInternet());
  Network(false);
  // The watch takes up to about a second to notice a change: the loss is still unseen at 0.9 s and
  // seen by 1.1 s.
  RunFor(0.9);
  EXPECT_TRUE(manager->HasInternet());
  RunFor(0.2);
  EXPECT_FALSE(manager->HasInternet());
  EXPECT_EQ(heard, std::vector<std::string>{"lost"});
  Network(true);
  RunFor(1.0);
  // HasInternet follows the watch and may turn true before the reload has finished; the
  // announcement is what waits for it.
  EXPECT_TRUE(manager->HasInternet());
  ASSERT_TRUE(driver().RunUntil([&] { return heard.size() == 3; }, 5));
  // The extra time would bring out a second reload or a repeated announcement.
  RunFor(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "reloaded", "connected"}));
  EXPECT_EQ(reloads, 1);
}

TEST_F(GameManagerSdkTest, WithoutALoginTheReconnectionLogsInAndRestartsTheOfferwallsFirst) {
  zunbo::ZunboFyberInit::SetInitializer([this] { heard.push_back("Fyber"); });
  zunbo::ZunboSupport::SetTapJoyInitializer([this] { heard.push_back("TapJoy"); });
  GameManager* manager = CreateManager();
  // No profile was loaded, so the reconnection has to log in instead of just reloading.
  ASSERT_FALSE(zunbo::ZunboSupport::IsLoggeds());
  Network(false);
  RunFor(1.1);
  Network(true);
  RunFor(1.0);
  ASSERT_TRUE(driver().RunUntil([&] { return heard.size() == 4; }, 5));
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "Fyber", "TapJoy", "connected"}));
  EXPECT_TRUE(zunbo::ZunboSupport::IsLoggeds());
  EXPECT_TRUE(manager->HasInternet());
}

TEST_F(GameManagerSdkTest, AConnectionLostAgainDuringTheReconnectionIsNotAnnouncedBack) {
  config().isFakeServer = false;  // the loopback server, whose login answer the test holds back
  // Held before the network returns, so the reconnection's login stays unanswered while the
  // connection drops again.
  server().HoldPath(zunbo::ZunboConstants::Http::Login);
  GameManager* manager = CreateManager();
  Network(false);
  RunFor(1.1);
  Network(true);
  RunFor(1.0);  // the reconnection's login is on its way
  Network(false);
  // Long enough for the watch to see the second loss before the login answer is released.
  RunFor(1.0);
  server().Release();
  ASSERT_TRUE(driver().RunUntil([] { return zunbo::ZunboSupport::IsLoggeds(); }, 5));
  // The login has now succeeded late; this second gives a mistaken announcement time to appear.
  RunFor(1.0);
  EXPECT_FALSE(manager->HasInternet());
  // The second loss is reported because the watch had already counted the connection as back while
  // the login was pending.
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "lost"}));
}

TEST_F(GameManagerSdkTest, AFailedReloadAnnouncesNothingAndTheWatchRetriesUntilOneSucceeds) {
  config().isFakeServer = false;  // the loopback server, which refuses the reloads for a while
  LogInThroughFacade();
  int reloads = 0;
  user().onReLoadUser += engine::Delegate<void()>(this, "reload", [&] {
    ++reloads;
    heard.push_back("reloaded");
  });
  GameManager* manager = CreateManager();
  Network(false);
  RunFor(1.1);
  // Set while still offline, so that the first reload after the reconnection already fails.
  server().SetStatus(zunbo::ZunboConstants::Http::Info, 503);
  Network(true);
  RunFor(1.0);
  // The count may include requests from before the reconnection, so the retries are checked as
  // growth over this number.
  const int firstTry = server().Count(zunbo::ZunboConstants::Http::Info);
  ASSERT_GE(firstTry, 1);
  // Falling back to no connection is what lets the watch treat the network as regained and try
  // again. It does so without a second "lost".
  ASSERT_TRUE(driver().RunUntil([&] { return !manager->HasInternet(); }, 5)) << "a failed reload is no connection";
  RunFor(3);
  EXPECT_GT(server().Count(zunbo::ZunboConstants::Http::Info), firstTry) << "the watch tried again";
  EXPECT_EQ(heard, std::vector<std::string>{"lost"}) << "nothing announced while the reloads fail";
  EXPECT_EQ(reloads, 0);

  // Status 0 lifts the forced 503, and the next retry can succeed.
  server().SetStatus(zunbo::ZunboConstants::Http::Info, 0);
  ASSERT_TRUE(driver().RunUntil([&] { return heard.size() == 3; }, 5));
  RunFor(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "reloaded", "connected"}));
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(manager->HasInternet());
}

TEST_F(GameManagerSdkTest, ASessionThatLapsedWhileOfflineIsLoggedInAgainBeforeTheAnnouncement) {
  config().isFakeServer = false;
  LogInThroughFacade();
  // Taken after the first login, so the check at the end counts only what the reconnection adds.
  const int logins = server().Count(zunbo::ZunboConstants::Http::Login);
  user().onReLoadUser += engine::Delegate<void()>(this, "reload", [&] { heard.push_back("reloaded"); });
  zunbo::ZunboFyberInit::SetInitializer([this] { heard.push_back("Fyber"); });
  zunbo::ZunboSupport::SetTapJoyInitializer([this] { heard.push_back("TapJoy"); });
  CreateManager();
  Network(false);
  RunFor(1.1);
  // Two hours pass offline: the one-hour token has run out, for the client and the server alike.
  const std::int64_t later = zunbo::JwtUtility::Now() + 7200;
  // Both clocks return the same captured moment, so client and server agree on the token's age
  // throughout the run.
  zunbo::JwtUtility::SetNowSource([later] { return later; });
  server().SetClock([later] { return later; });
  Network(true);
  const bool announced = driver().RunUntil([&] { return heard.size() == 5; }, 10);
  // Reset before the assertion, because a failed ASSERT returns at once and would leave the
  // shifted time to later tests.
  zunbo::JwtUtility::SetNowSource({});
  ASSERT_TRUE(announced) << ::testing::PrintToString(heard);
  // The profile is reloaded before the offerwalls restart, and the announcement comes after them
  // all.
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "reloaded", "Fyber", "TapJoy", "connected"}));
  EXPECT_EQ(server().Count(zunbo::ZunboConstants::Http::Login), logins + 1);
}

TEST_F(GameManagerSdkTest, ARewardedInterstitialHoldsTheOverlayAndAWatchedOneReloadsTheProfile) {
  Profile(false, false, false);
  int reloads = 0;
  user().onReLoadUser += engine::Delegate<void()>(this, "reload", [&] { ++reloads; });
  GameManager* manager = CreateManager();
  // The unwatched ad goes first: the reload count is never reset, so the other order would leave
  // it at 1 in both rounds.
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    ads.OnStartShowingRewardInterstitial().Invoke();
    EXPECT_EQ(loading->countShow, 1);
    // The overlay closes on either result; the flag decides only whether the profile is reloaded.
    ads.OnReceiveInterstitialRewardAdStatus().Invoke(watched);
    EXPECT_EQ(loading->countShow, 0);
    RunFor(2);
    EXPECT_EQ(reloads, watched ? 1 : 0);
  }
  // The adapter outlives the scene: a destroyed controller leaves no handler behind.
  engine::GameObject::DestroyImmediate(manager->gameObject());
  EXPECT_TRUE(ads.OnStartShowingRewardInterstitial().Empty());
  EXPECT_TRUE(ads.OnReceiveInterstitialRewardAdStatus().Empty());
  EXPECT_TRUE(ads.OnShowPopUpReadyToZunbo().Empty());
}

}  // namespace
