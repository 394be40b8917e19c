// The shop's offerwall buttons follow the profile's offerwall settings, at start and after the
// network comes back with a reloaded profile.
#include "game/gameplay/ui/offerwall_button_visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/common/event_manager.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/case_name.h"
#include "support/gameplay_fixture.h"

namespace game {
namespace {

using Http = zunbo::ZunboConstants::Http;

/// Profile members that offer each wall.
engine::Json Offers(bool tapjoy, bool fyber) {
  // A wall that is not offered has its member left out altogether, rather than present and empty.
  // With both flags false the data object is empty.
  engine::Json data = engine::Json::object();
  if (tapjoy) data["tapJoy"] = {{"key", "tj-key"}, {"tOffer", "https://offers.example/tapjoy"}};
  if (fyber) data["fyber"] = {{"appId", "fyber-app"}};
  return engine::Json{{"data", data}};
}

class OfferwallButtonTest : public support::GamePlayTest {
 protected:
  /// Boots with a login profile offering the walls as asked and opens the shop.
  void BootAndOpen(bool tapjoy, bool fyber) {
    // The patch must be in place before the boot, because the login answer is what brings the
    // profile. Without any wall the answer is left as it is.
    if (tapjoy || fyber) server().SetAnswerPatch(Http::Login, Offers(tapjoy, fyber));
    BootOnline(Account(0, 0, 0, 0));
    UIControlManager::Instance()->OpenShop();
    RunFor(1);
  }
  // Looks at the button's own flag, not at its parents, so it tells the button's choice apart from
  // a closed shop. The object must exist; the test that destroys a button asks Find directly.
  static bool Shown(const char* name) { return Find(name)->ActiveSelf(); }
};

struct OfferCase {
  const char* name;
  bool tapjoy;
  bool fyber;
};
void PrintTo(const OfferCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class OfferwallButtonCaseTest : public OfferwallButtonTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(OfferwallButtonCaseTest, EachButtonIsShownExactlyWhenItsWallIsOffered) {
  const OfferCase& c = GetParam();
  BootAndOpen(c.tapjoy, c.fyber);
  // Checks first that the profile was read as intended, so a failure here points to the profile
  // and one below points to the buttons.
  ASSERT_EQ(zunbo::ZunboSupport::IsHasTapJoy(), c.tapjoy);
  ASSERT_EQ(zunbo::ZunboSupport::IsHasFyber(), c.fyber);
  EXPECT_EQ(Shown("BtnTapjoy"), c.tapjoy);
  EXPECT_EQ(Shown("BtnFyber"), c.fyber);
  // The currency bar's shop entry stays.
  EXPECT_TRUE(Find("CurrencyBar")->transform()->Find("BtnShop")->gameObject()->ActiveInHierarchy());
}

// The two flags have four combinations, and all are run. The single offers would expose buttons
// that follow each other's wall.
INSTANTIATE_TEST_SUITE_P(Profiles, OfferwallButtonCaseTest,
                         testing::Values(OfferCase{"None", false, false}, OfferCase{"TapjoyOnly", true, false},
                                         OfferCase{"FyberOnly", false, true}, OfferCase{"Both", true, true}),
                         support::CaseName);

TEST_F(OfferwallButtonTest, AHiddenButtonAppearsWhenTheNetworkReturnsWithAProfileThatOffersItsWall) {
  BootAndOpen(false, false);
  ASSERT_FALSE(Shown("BtnFyber"));
  ASSERT_FALSE(Shown("BtnTapjoy"));
  // The reload asks the info path, not the login, so the new offer is placed there after the boot
  // has finished without it.
  server().SetAnswerPatch(Http::Info, Offers(false, true));
  const int reloads = server().Count(Http::Info);
  EventManager::Emit(EventID::InternetConnected, 42);  // any payload
  EXPECT_FALSE(Shown("BtnFyber"));                     // not before the reload has answered
  ASSERT_TRUE(driver().RunUntil([] { return Shown("BtnFyber"); }, 25));
  // At least one more request is asked for, not exactly one, because the event is sent by hand
  // here and more than one listener may reload.
  EXPECT_GE(server().Count(Http::Info), reloads + 1);
  EXPECT_FALSE(Shown("BtnTapjoy"));
}

TEST_F(OfferwallButtonTest, AReconnectionOfTheWholeSceneReloadsTheProfileOnceBeforeItIsAnnounced) {
  BootAndOpen(false, false);
  UIControlManager* screens = UIControlManager::Instance();
  screens->Back(screens->UIShop.get());  // home again: it and the shop's buttons all hear the event
  RunFor(1);
  ASSERT_TRUE(Find("UIHome")->ActiveSelf());
  ASSERT_FALSE(Shown("BtnFyber"));
  std::vector<std::string> seen;
  // Both handlers write to one list, so its order shows which came first: the reload or the
  // announcement.
  zunbo::ZunboSupport::GetUser()->onReLoadUser += engine::Delegate<void()>(this, "reload",
                                                                           [&] { seen.push_back("reloaded"); });
  EventManager::Resgister(EventID::InternetConnected, {this, "heard", [&](std::any) { seen.push_back("connected"); }});
  // The network is really dropped and restored here instead of the event being sent by hand, so
  // the whole path from lost connection to announcement runs.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  RunFor(1.5);
  server().SetAnswerPatch(Http::Info, Offers(false, true));
  const int reloads = server().Count(Http::Info);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(driver().RunUntil([] { return Shown("BtnFyber"); }, 10));
  // Waits on after the button has appeared, so that a second reload would still be caught by the
  // exact count below.
  RunFor(3);
  EXPECT_EQ(server().Count(Http::Info), reloads + 1);
  // The reload must come first, so that whoever hears the announcement already finds the new
  // profile.
  EXPECT_EQ(seen, (std::vector<std::string>{"reloaded", "connected"}));
  // The handler writes to a local list, so it has to go before the test returns. The same owner
  // and key are given again, with an empty function.
  EventManager::UnResgister(EventID::InternetConnected, {this, "heard", [](std::any) {}});
}

TEST_F(OfferwallButtonTest, AButtonStopsListeningWhenDestroyedEvenWhileItsReloadIsUnderWay) {
  BootAndOpen(false, false);
  const std::size_t listeners = EventManager::Count(EventID::InternetConnected);
  // Keeps the reload unanswered, so that the button is destroyed between the request and its
  // answer.
  server().HoldPath(Http::Info);
  EventManager::Emit(EventID::InternetConnected);
  RunFor(0.5);
  engine::GameObject::Destroy(Find("BtnFyber"));
  // Gives the destruction a frame to take effect before the listeners are counted.
  Frames(1);
  EXPECT_EQ(EventManager::Count(EventID::InternetConnected), listeners - 1);
  // Offers both walls before the answers are let go, so the late reload has something to show on
  // either button, including the one that has gone.
  server().SetAnswerPatch(Http::Info, Offers(true, true));
  server().Release();
  // The reloads answer after the Fyber button has gone; the Tapjoy button that is left follows.
  ASSERT_TRUE(driver().RunUntil([] { return Shown("BtnTapjoy"); }, 25));
  EXPECT_EQ(Find("BtnFyber"), nullptr);
}

}  // namespace
}  // namespace game
