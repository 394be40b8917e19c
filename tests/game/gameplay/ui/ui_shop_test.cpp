/*
 * Drives the shop screen inside the real game scene: how it opens and closes, and what its
 * reward-video and offerwall buttons do. The first fixture boots offline and follows the
 * background slide that screen changes wait for. The second boots against a loopback server, puts
 * a scripted ad network in place of a real one and opens the shop. Its tests then tap a button,
 * wait until the busy overlay is gone, and compare coins, gems, labels, notices and the requests
 * the server received. Two parameterized suites reuse that fixture for gem grants and for failing
 * videos.
 */
#include "game/gameplay/ui/ui_shop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/game_setting.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/player/ui/cooldown_button.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/model/player.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_yes_no_simple.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/case_name.h"
#include "support/gameplay_fixture.h"
#include "support/scripted_ads_adapter.h"

namespace game {
namespace {

// Offline fixture for the navigation tests. SetUp looks up the manager and the shop after
// BootOffline, and its assertions stop a test early if the booted scene lacks either one.
class UIShopTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    screens = UIControlManager::Instance();
    ASSERT_NE(screens, nullptr);
    shop = Find(GamePlayScene::kUIShop);
    ASSERT_NE(shop, nullptr);
  }
  static engine::GameObject* Home() { return Find(GamePlayScene::kUIHome); }
  // The open position is a negative x taken from BGMark, and home is x = 0. Comparing BgX with
  // both ends tells whether the slide is at rest at home, under way, or finished.
  [[nodiscard]] float BgX() const { return screens->BG->AnchoredPosition().x; }
  [[nodiscard]] float MarkX() const { return screens->BGMark->AnchoredPosition().x; }

  UIControlManager* screens = nullptr;
  engine::GameObject* shop = nullptr;
};

// Opening hides home at once but activates the shop after the slide. Going back runs the same idea
// in reverse: the shop hides first, then the background moves, then home appears. In between,
// neither screen is active.
TEST_F(UIShopTest, TheHomeButtonOpensTheShopAfterTheSlideAndBackReturnsHome) {
  EXPECT_FALSE(shop->ActiveSelf());
  // The manager's own reference and the object found by name must be the same instance, or the
  // manager would switch a different shop from the one checked here.
  EXPECT_EQ(screens->UIShop.get(), shop->GetComponent<UIShop>());
  Tap(Find(GamePlayScene::kOpenShopButton));
  EXPECT_FALSE(Home()->ActiveSelf());
  // 0.2 s falls inside the slide, and the further 0.25 s brings the total to 0.45 s, when the
  // slide must be over.
  RunFor(0.2);
  EXPECT_FALSE(shop->ActiveSelf());  // the background is still sliding
  EXPECT_LT(BgX(), 0);
  EXPECT_GT(BgX(), MarkX());
  RunFor(0.25);
  EXPECT_FLOAT_EQ(BgX(), MarkX());
  EXPECT_TRUE(shop->ActiveSelf());

  Tap(shop->transform()->Find(GamePlayScene::kBackButton)->gameObject());
  EXPECT_TRUE(shop->ActiveSelf());  // the shop's hide takes its frame first
  EXPECT_FLOAT_EQ(BgX(), MarkX());
  Frames(2);
  EXPECT_FALSE(shop->ActiveSelf());
  EXPECT_FALSE(Home()->ActiveSelf());
  RunFor(0.2);
  EXPECT_GT(BgX(), MarkX());  // sliding back
  EXPECT_LT(BgX(), 0);
  RunFor(0.3);
  // EXPECT_FLOAT_EQ tolerates a few units in the last place, which is almost nothing around 0, so
  // the return to home uses an absolute tolerance.
  EXPECT_NEAR(BgX(), 0, 1e-3);
  EXPECT_TRUE(Home()->ActiveSelf());
}

// A second way in, from the currency bar instead of the home screen. It must pass through the same
// manager states: shop shown, home hidden.
TEST_F(UIShopTest, TheCurrencyBarsShopButtonOpensTheShopOutsideABattle) {
  Tap(Find("CurrencyBar")->transform()->Find("BtnShop")->gameObject());
  RunFor(0.5);
  EXPECT_TRUE(shop->ActiveSelf());
  EXPECT_FALSE(Home()->ActiveSelf());
}

/// The shop of a logged-in player whose videos come from a scripted ad network.
class UIShopVideoTest : public support::GamePlayTest {
 protected:
  using Verdict = support::ScriptedAdsAdapter::Verdict;
  using Http = zunbo::ZunboConstants::Http;

  // GameSetting is a singleton that tests here overwrite. The constructor runs before SetUp and
  // the destructor after TearDown, so the original reward brackets the whole test. Reachability is
  // restored in the same place because one test switches the network off.
  UIShopVideoTest() : savedFreeCoins_(GameSetting::Instance().freeCoinReward) {}
  ~UIShopVideoTest() override {
    GameSetting::Instance().freeCoinReward = savedFreeCoins_;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // BootAndOpen registers its adapter through a static call. Clearing it here keeps that
  // registration from carrying over into the next test.
  void TearDown() override { zunbo::ZunboSupport::SetZunboAds(nullptr); }

  /// Boots against the loopback server with the account's coins, gems and cooldowns, installs the
  /// scripted network and opens the shop.
  void BootAndOpen(int coin, int money, engine::Json cooldowns = engine::Json::object()) {
    // The second amount is the gem balance, although it is called money: booting with (0, 10)
    // gives a player with 10 gems.
    support::ZunboTestAccount account = Account(coin, money, 0, 0);
    account.adsCountdown = std::move(cooldowns);
    BootOnline(account);
    // The adapter is a component, so it needs a game object to live on. It is registered before
    // the shop opens, so the screen starts with the scripted network in place.
    ads_ = engine::GameObject::Create("Ads")->AddComponent<support::ScriptedAdsAdapter>();
    zunbo::ZunboSupport::SetZunboAds(ads_);
    UIControlManager::Instance()->OpenShop();
    RunFor(1);
    ASSERT_TRUE(screen().gameObject()->ActiveInHierarchy());
  }
  // Cooldowns are stored per package: the type, an underscore, then the package id. The placement
  // report carries this full key, while GetAdCountDownInfo takes the bare type.
  static std::string Key(const std::string& type) { return type + "_" + zunbo::AppIdentity::PackageId(); }
  // Looks the shop up again on every call and dereferences the result, so it must not be used once
  // the shop object has been destroyed.
  static UIShop& screen() { return *Find(GamePlayScene::kUIShop)->GetComponent<UIShop>(); }
  static PlayerUIController& bar() { return *PlayerUIController::Instance(); }
  static int Busy() { return LoadingManager::Instance()->countShow; }
  static engine::Button& Button(CooldownButton* cooldown) { return *cooldown->button; }
  static const std::string& Label(CooldownButton* cooldown) { return cooldown->text->text(); }
  /// The text of the notice on screen, or "" when none is shown.
  static std::string Notice() {
    PopupController* popup = PopupManager::Instance()->Find("Popup_Notication");
    if (!popup || !popup->isShow) return "";
    return popup->GetComponent<PopupYesNoSimple>()->Description->text();
  }
  /// Taps a button and runs until the busy overlay it raised is gone again.
  void TapAndSettle(CooldownButton* cooldown) {
    // Tap returns the object that received the touch. Comparing it with the button proves that
    // nothing lay on top of it.
    ASSERT_EQ(Tap(cooldown->gameObject()), cooldown->gameObject());
    // Without this check the wait below would succeed at once if the tap had started nothing,
    // because the count would already be 0.
    EXPECT_EQ(Busy(), 1);
    ASSERT_TRUE(driver().RunUntil([] { return Busy() == 0; }, 40)) << "the busy overlay stays up";
  }
  /// The JSON body of the last placement report.
  engine::Json LastPlacement() {
    // No request gives a null value, and a malformed body gives a discarded value because
    // exceptions are turned off. Either way the comparison in the test fails instead of the parse
    // throwing.
    const auto requests = server().RequestsTo("/api/v1/user/type-ads");
    return requests.empty() ? engine::Json() : engine::Json::parse(requests.back().body, nullptr, false);
  }

  // Valid after BootAndOpen, which creates the adapter; before that the pointer is null.
  support::ScriptedAdsAdapter& ads() { return *ads_; }

 private:
  int savedFreeCoins_;
  support::ScriptedAdsAdapter* ads_ = nullptr;
};

// The reward comes from the client's setting: the server is told to grant 0, so the step from 100
// to 600 can come from freeCoinReward alone.
TEST_F(UIShopVideoTest, AFreeCoinVideoFliesTheConfiguredCoinsInAndShowsTheServersNewCooldown) {
  GameSetting::Instance().freeCoinReward = 500;
  server().SetRewardAmounts(0, 0);
  server().SetAdCooldownSeconds(300);
  BootAndOpen(100, 0);
  EXPECT_EQ(screen().coinDailyReward->text(), "500");
  EXPECT_EQ(Label(screen().buttonFreeCoin), "GET FREE");
  ASSERT_TRUE(Button(screen().buttonFreeCoin).Interactable());

  std::vector<std::string> counter;
  std::string labelWhenDone;
  ASSERT_EQ(Tap(screen().buttonFreeCoin->gameObject()), screen().buttonFreeCoin->gameObject());
  EXPECT_EQ(Busy(), 1);
  // The predicate also does the recording. It notes each new counter text, and takes the button
  // label at the first moment the overlay is gone, because the countdown goes on while the coins
  // are still flying. Expected steps: 500 over 11 coins is 45.45, rounded up to 46; ten coins
  // reach 560 and the last brings the remaining 40.
  driver().RunUntil(
      [&] {
        if (counter.empty() || counter.back() != bar().coin->text()) counter.push_back(bar().coin->text());
        if (Busy() == 0 && labelWhenDone.empty()) labelWhenDone = Label(screen().buttonFreeCoin);
        return Busy() == 0 && !bar().flyingCoin;
      },
      40);
  // The coins arrive with the eleven flying coins, not at once.
  EXPECT_EQ(counter, (std::vector<std::string>{"100", "146", "192", "238", "284", "330", "376", "422", "468", "514",
                                               "560", "600"}));
  EXPECT_EQ(player().Coin().Value(), 600);
  EXPECT_EQ(user().Coin(), 600);  // saved into the profile
  EXPECT_EQ(ads().shows, (std::vector<std::string>{"rewarded:"}));
  // typeAds tells the two videos apart: 0 is sent for coins here, and 1 for gems in the gem test.
  EXPECT_EQ(LastPlacement(), (engine::Json{{"typeAds", 0}, {"typeAdsCountdown", Key("shopCoinRewardCD")}}));
  EXPECT_EQ(labelWhenDone, "5m ");  // the new cooldown, read again after the video
  EXPECT_FALSE(Button(screen().buttonFreeCoin).Interactable());
  EXPECT_EQ(Notice(), "");
}

// Follows one 90 s cooldown through its label: 1m 30s, 1m 29s, 1m, 1s, ready. A zero seconds part
// is left out but the space stays, hence "1m " with a trailing blank.
TEST_F(UIShopVideoTest, ACoolingDownButtonIsLockedCountsDownAndIsReadyWhenTheSdkSaysSo) {
  BootAndOpen(0, 0);
  // The cooldown arrives while the shop is closed; opening reads it once.
  UIControlManager::Instance()->Back(&screen());
  RunFor(1);
  user().adCooldownHelper.AssignData(engine::Json{{Key("shopCoinRewardCD"), 90}});
  UIControlManager::Instance()->OpenShop();
  // Stops as soon as the shop appears, so that no whole second has been counted off before the 90
  // s label is read.
  driver().RunUntil([] { return screen().gameObject()->ActiveSelf(); }, 2);
  EXPECT_EQ(Label(screen().buttonFreeCoin), "1m 30s");
  EXPECT_FALSE(Button(screen().buttonFreeCoin).Interactable());
  EXPECT_EQ(Label(screen().buttonDiamondAds), "FREE REWARD 1");  // the gem video has no cooldown

  Tap(screen().buttonFreeCoin->gameObject());
  RunFor(1);
  EXPECT_TRUE(ads().shows.empty());
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(Label(screen().buttonFreeCoin), "1m 29s");
  RunFor(29);
  EXPECT_EQ(Label(screen().buttonFreeCoin), "1m ");
  RunFor(59);
  EXPECT_EQ(Label(screen().buttonFreeCoin), "1s");
  EXPECT_FALSE(Button(screen().buttonFreeCoin).Interactable());
  RunFor(2);
  EXPECT_EQ(zunbo::ZunboSupport::GetAdCountDownInfo("shopCoinRewardCD"), 0);
  EXPECT_EQ(Label(screen().buttonFreeCoin), "GET FREE");
  EXPECT_TRUE(Button(screen().buttonFreeCoin).Interactable());
}

// The reward must not depend on the screen that asked for it. The shop is destroyed in mid-video,
// and 50 + 300 = 350 coins must still reach both the player and the profile.
TEST_F(UIShopVideoTest, CoinsEarnedByAVideoArriveEvenWhenTheShopWentAwayMeanwhile) {
  GameSetting::Instance().freeCoinReward = 300;
  server().SetRewardAmounts(0, 0);
  BootAndOpen(50, 0);
  // With a silent verdict the adapter shows the video but reports no result, which lets the test
  // choose the moment of success itself.
  ads().verdict = Verdict::Silent;
  Tap(screen().buttonFreeCoin->gameObject());
  ASSERT_TRUE(driver().RunUntil([&] { return !ads().shows.empty(); }, 5));  // the video plays
  engine::GameObject::Destroy(screen().gameObject());
  Frames(1);
  ASSERT_EQ(Find(GamePlayScene::kUIShop), nullptr);
  // The copy keeps the function alive during the call even if the adapter's hook is reassigned
  // while it runs.
  const std::function<void()> granted = ads().RewardedOnAdSuccess;
  zunbo::ZunboAdsBase::CallHook(granted);
  ASSERT_TRUE(driver().RunUntil([] { return Busy() == 0; }, 40));
  EXPECT_EQ(player().Coin().Value(), 350);
  EXPECT_EQ(user().Coin(), 350);
}

// serverGrant is what the server adds to the profile for the video, and gemsAfter is the 10
// starting gems plus that grant: 17 or 10.
struct GemCase {
  const char* name;
  int serverGrant;
  int gemsAfter;
};
// GoogleTest finds this overload through the argument's namespace. Without it a failure would show
// the parameter as raw bytes.
void PrintTo(const GemCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class UIShopGemTest : public UIShopVideoTest, public testing::WithParamInterface<GemCase> {};

TEST_P(UIShopGemTest, AFreeGemVideoAddsNoGemsItselfTheReloadedProfileBringsThem) {
  const GemCase& c = GetParam();
  server().SetRewardAmounts(0, c.serverGrant);
  BootAndOpen(0, 10);
  ASSERT_EQ(player().Gem().Value(), 10);
  const int reloads = server().Count(Http::Info);
  bool gemsChangedBeforeReload = false;
  // Sets the flag if the gem count changes while the number of profile requests is still the old
  // one, which would mean the client had added gems by itself.
  const engine::Delegate<void(int)> watch(this, "watch", [&](int) {
    gemsChangedBeforeReload = gemsChangedBeforeReload || server().Count(Http::Info) == reloads;
  });
  player().Gem().OnBind(watch);
  TapAndSettle(screen().buttonDiamondAds);
  // The watcher captures locals by reference, so it has to be unbound before they go out of scope.
  player().Gem().UnBind(watch);
  EXPECT_FALSE(gemsChangedBeforeReload);
  // The reload brought the new total: the bar flies the difference in, from the old count up.
  EXPECT_EQ(bar().flyingGem, c.serverGrant > 0);
  if (c.serverGrant > 0) {
    EXPECT_EQ(bar().gem->text(), "10");
  }
  EXPECT_EQ(server().Count(Http::Info), reloads + 1);
  EXPECT_TRUE(bar().WaitEarnGem());
  EXPECT_EQ(LastPlacement(), (engine::Json{{"typeAds", 1}, {"typeAdsCountdown", Key("shopGemRewardCD")}}));
  driver().RunUntil([] { return !bar().flyingGem; }, 10);
  EXPECT_EQ(player().Gem().Value(), c.gemsAfter);
  EXPECT_EQ(bar().gem->text(), std::to_string(c.gemsAfter));
  EXPECT_FALSE(Button(screen().buttonDiamondAds).Interactable());  // the server's 300 s cooldown
  EXPECT_EQ(Notice(), "");
}

INSTANTIATE_TEST_SUITE_P(Grants, UIShopGemTest, testing::Values(GemCase{"SevenGems", 7, 17}, GemCase{"NoGems", 0, 10}),
                         support::CaseName);

TEST_F(UIShopVideoTest, TheFreeGemButtonCountsTheServersCooldownDownAndIsPressableAgainAtZero) {
  server().SetAdCooldownSeconds(3);
  BootAndOpen(0, 0);
  TapAndSettle(screen().buttonDiamondAds);
  ASSERT_EQ(ads().shows.size(), 1u);
  EXPECT_EQ(Label(screen().buttonDiamondAds), "3s");
  EXPECT_FALSE(Button(screen().buttonDiamondAds).Interactable());
  Tap(screen().buttonDiamondAds->gameObject());  // locked: no second video
  RunFor(1);
  // Still one show after the second tap: the locked button let no video start. In total 1 + 2.5 =
  // 3.5 s pass, which takes the 3 s cooldown past zero.
  EXPECT_EQ(ads().shows.size(), 1u);
  EXPECT_EQ(Label(screen().buttonDiamondAds), "2s");
  RunFor(2.5);
  EXPECT_EQ(Label(screen().buttonDiamondAds), "FREE REWARD 1");
  EXPECT_TRUE(Button(screen().buttonDiamondAds).Interactable());
  TapAndSettle(screen().buttonDiamondAds);
  EXPECT_EQ(ads().shows.size(), 2u) << "pressable again once the countdown reached 0";
}

// refusePlacement makes the server answer the placement report with status 500, and gems selects
// the gem button instead of the coin button.
struct FailCase {
  const char* name;
  bool refusePlacement;
  bool gems;
};
void PrintTo(const FailCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class UIShopFailTest : public UIShopVideoTest, public testing::WithParamInterface<FailCase> {};

TEST_P(UIShopFailTest, AVideoThatFailsOrCannotBeAnnouncedGrantsNothingAndSaysNoAds) {
  const FailCase& c = GetParam();
  if (c.refusePlacement) server().SetStatus("/api/v1/user/type-ads", 500);
  BootAndOpen(100, 10);
  ads().verdict = Verdict::Fail;
  CooldownButton* button = c.gems ? screen().buttonDiamondAds : screen().buttonFreeCoin;
  // The two buttons have different ready texts, so the one in use is remembered and must be back
  // after the failure.
  const std::string ready = Label(button);
  TapAndSettle(button);
  RunFor(1);
  EXPECT_EQ(Notice(), Notices::kNoAds);
  EXPECT_EQ(player().Coin().Value(), 100);
  EXPECT_EQ(player().Gem().Value(), 10);
  EXPECT_EQ(bar().coin->text(), "100");
  EXPECT_EQ(Label(button), ready);
  EXPECT_TRUE(Button(button).Interactable());
  // Shows the order of the flow: the placement is reported first, and a refused report means that
  // no video is played at all.
  EXPECT_EQ(ads().shows.size(), c.refusePlacement ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Failures, UIShopFailTest,
                         testing::Values(FailCase{"NetworkFailsCoins", false, false},
                                         FailCase{"NetworkFailsGems", false, true},
                                         FailCase{"PlacementRefusedCoins", true, false}),
                         support::CaseName);

TEST_F(UIShopVideoTest, WithoutNetworkEveryButtonSaysSoWithoutTheBusyOverlay) {
  BootAndOpen(0, 0);
  // Switched off after booting, because the boot itself talks to the server. The fixture's
  // destructor switches it back on.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  RunFor(1.5);  // the battle controller's connectivity watch notices
  using Flow = engine::Task<> (UIShop::*)();
  // The four flows share one signature, so a member pointer runs them through the same checks.
  // Busy is read before the task is awaited, to catch an overlay raised at the start.
  for (const Flow flow : {&UIShop::GetCoinFree, &UIShop::GetGemFree, &UIShop::GetTapjoy, &UIShop::GetFyber}) {
    engine::Task<> task = (screen().*flow)();
    EXPECT_EQ(Busy(), 0);
    AwaitVoid(std::move(task), 5);
    EXPECT_EQ(Notice(), Notices::kNoInternet);
    // Hidden before the next round, otherwise the old notice could satisfy the next flow's check.
    PopupManager::Instance()->HidePopup("Popup_Notication");
    RunFor(1);
  }
  EXPECT_TRUE(ads().shows.empty());
  EXPECT_EQ(server().Count("/api/v1/user/type-ads"), 0);
}

TEST_F(UIShopVideoTest, AnOfferwallThatCannotOpenOnlyHidesTheBusyOverlay) {
  BootAndOpen(0, 0);  // the profile offers neither wall
  for (const bool tapjoy : {true, false}) {
    // Names the offerwall in any failure message, since both rounds share the same lines.
    SCOPED_TRACE(tapjoy ? "Tapjoy" : "Fyber");
    engine::Task<> task = tapjoy ? screen().GetTapjoy() : screen().GetFyber();
    AwaitVoid(std::move(task), 5);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(Notice(), "");
  }
}

}  // namespace
}  // namespace game
