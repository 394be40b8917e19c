// The shop's products for real money in the real scene against the loopback server: the server's
// packs on buttons with the store's prices, a purchase the store delivers and the server verifies
// bringing its gems with the profile reload, the store's refusals granting nothing; and a shown
// offerwall reloading the profile so the gems it paid fly in.
#include "game/gameplay/ui/shop_products.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_yes_no_simple.h"
#include "platform/store/simulated_store_service.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"
#include "support/case_name.h"
#include "support/gameplay_fixture.h"

namespace game {
namespace {

using Http = zunbo::ZunboConstants::Http;
using Outcome = platform::SimulatedStoreService::Outcome;

// Runs the shop against the loopback server and a simulated store whose outcome a test picks
// before it taps. Results are read in three places: the server's request counts, the player's gems
// and the currency bar.
class ShopProductsTest : public support::GamePlayTest {
 protected:
  // The store outlives a scene: each test starts with a fresh one, stocked by the boot.
  ShopProductsTest() { zunbo::ZunboIAPManager::UseService(nullptr); }
  // Reachability and the store service are both static. Resetting them here keeps an offline
  // state, a chosen outcome or recorded purchases out of the next test, even after a failed
  // assertion.
  ~ShopProductsTest() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    zunbo::ZunboIAPManager::UseService(nullptr);
  }
  void BootAndOpen(int money, const engine::Json& loginPatch = engine::Json()) {
    // The patch must be in place before the boot, because the login happens during it. A null
    // patch leaves the server's answer as it is.
    if (!loginPatch.is_null()) server().SetAnswerPatch(Http::Login, loginPatch);
    BootOnline(Account(0, money, 0, 0));
    UIControlManager::Instance()->OpenShop();
    // Products need both the server's list and the store's prices, which arrive on their own time;
    // the extra second lets the shop finish sliding in so that its buttons can be tapped.
    ASSERT_TRUE(driver().RunUntil([] { return products().IsLoaded(); }, 5)) << "the list and the store";
    RunFor(1);
  }
  static ShopProducts& products() { return *Find(GamePlayScene::kUIShop)->GetComponent<ShopProducts>(); }
  static engine::GameObject* Slot(int n) { return Find(("BtnProduct" + std::to_string(n)).c_str()); }
  // Slots count from 1 but the labels from 0, so slot 1 reads labels[0].
  static std::string Caption(int n) { return products().labels[static_cast<std::size_t>(n - 1)]->text(); }
  static PlayerUIController& bar() { return *PlayerUIController::Instance(); }
  // The number of open requests for the busy overlay; 0 means that nobody holds it.
  static int Busy() { return LoadingManager::Instance()->countShow; }
  static platform::SimulatedStoreService& store() {
    // The cast to a reference throws if any other kind of service is installed, so a wrong setup
    // cannot pass silently.
    return dynamic_cast<platform::SimulatedStoreService&>(*zunbo::ZunboIAPManager::Service());
  }
  static std::string Notice() {
    PopupController* popup = PopupManager::Instance()->Find("Popup_Notication");
    if (!popup || !popup->isShow) return "";
    return popup->GetComponent<PopupYesNoSimple>()->Description->text();
  }
  void TapAndSettle(engine::GameObject* button) {
    // Tap returns the object that received it, so a button covered by something else fails here
    // instead of looking like a purchase without effect.
    ASSERT_EQ(Tap(button), button);
    ASSERT_TRUE(driver().RunUntil([] { return Busy() == 0; }, 20)) << "the busy overlay stays up";
  }
};

TEST_F(ShopProductsTest, TheServersPacksAreOfferedInTheirOrderWithTheStoresPrices) {
  BootAndOpen(0);
  EXPECT_EQ(Caption(1), "100 GEMS $0.99");
  EXPECT_EQ(Caption(2), "600 GEMS $4.99");
  EXPECT_TRUE(Slot(1)->ActiveSelf());
  EXPECT_TRUE(Slot(2)->ActiveSelf());
  EXPECT_FALSE(Slot(3)->ActiveSelf()) << "a slot without a product stays hidden";
  // Two packs are offered from a single request, so the list is not fetched once per slot.
  EXPECT_EQ(server().Count(Http::IAPGetShop), 1);
}

// gemsAfter counts from the 10 gems each case boots with; an empty notice means that no popup may
// be visible.
struct PurchaseCase {
  const char* name;
  Outcome outcome;
  int gemsAfter;
  const char* notice;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PurchaseCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class ShopPurchaseTest : public ShopProductsTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, OnlyADeliveredAndVerifiedPurchaseBringsGemsWhichTheBarFliesIn) {
  const PurchaseCase& c = GetParam();
  BootAndOpen(10);
  store().SetOutcome(c.outcome);
  // The boot may have loaded the profile already, so reloads are compared with this count rather
  // than with 0.
  const int reloads = server().Count(Http::Info);
  TapAndSettle(Slot(1));
  const bool delivered = c.outcome == Outcome::Deliver;
  EXPECT_EQ(server().Count(Http::IAPVerify), delivered ? 1 : 0) << "a refusal of the store asks no server";
  EXPECT_EQ(server().Count(Http::Info), reloads + (delivered ? 1 : 0));
  EXPECT_EQ(bar().flyingGem, delivered) << "the reload's gems fly in";
  // While gems fly the bar's text is still on its way to the new value, so it is read only after
  // the flight; a refused purchase passes this wait at once.
  ASSERT_TRUE(driver().RunUntil([] { return !bar().flyingGem; }, 10));
  EXPECT_EQ(player().Gem().Value(), c.gemsAfter);
  EXPECT_EQ(bar().gem->text(), std::to_string(c.gemsAfter));
  EXPECT_EQ(Notice(), c.notice);
  EXPECT_TRUE(Slot(1)->GetComponent<engine::Button>()->Interactable());
}

// The first pack adds 100 gems, so a delivery ends at 10 + 100 = 110. Cancelling stays silent,
// while a declined and a duplicate purchase share one failure notice.
INSTANTIATE_TEST_SUITE_P(Outcomes, ShopPurchaseTest,
                         testing::Values(PurchaseCase{"Delivered", Outcome::Deliver, 110, ""},
                                         PurchaseCase{"Cancelled", Outcome::Cancel, 10, ""},
                                         PurchaseCase{"Declined", Outcome::Decline, 10, ShopProducts::kPurchaseFailed},
                                         PurchaseCase{"Duplicate", Outcome::Duplicate, 10,
                                                      ShopProducts::kPurchaseFailed}),
                         support::CaseName);

TEST_F(ShopProductsTest, APaymentThatWaitsFreesTheScreenAndItsGemsArriveOnceItSettles) {
  BootAndOpen(10);
  store().SetOutcome(Outcome::Defer);
  Tap(Slot(1));
  // One second before the limit the overlay must still be held; the 2 s that follow pass the limit
  // by one second.
  RunFor(ShopProducts::kPurchaseWaitSeconds - 1);
  EXPECT_EQ(Busy(), 1) << "the outcome is still awaited";
  RunFor(2);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(Notice(), ShopProducts::kPurchasePending);
  // A deferred payment has delivered nothing yet, so there is nothing to verify.
  EXPECT_EQ(server().Count(Http::IAPVerify), 0);
  PopupManager::Instance()->HidePopup("Popup_Notication");
  // Taken before the payment settles, so the single reload it causes can be told apart from
  // earlier ones.
  const int reloads = server().Count(Http::Info);

  store().SettleDeferred();  // the payment arrives, with nobody awaiting it on the screen
  ASSERT_TRUE(driver().RunUntil([] { return bar().flyingGem; }, 5)) << "the reload's gems fly in";
  ASSERT_TRUE(driver().RunUntil([] { return !bar().flyingGem; }, 10));
  EXPECT_EQ(server().Count(Http::Info), reloads + 1);
  EXPECT_EQ(player().Gem().Value(), 110);
  EXPECT_EQ(bar().gem->text(), "110");
}

TEST_F(ShopProductsTest, WithoutAConnectionAPurchaseOnlySaysSo) {
  BootAndOpen(0);
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  RunFor(1.5);  // the battle controller's connectivity watch notices
  Tap(Slot(1));
  // Checked directly after the tap: the overlay is not raised even briefly, as the purchase stops
  // before it reaches the store.
  EXPECT_EQ(Busy(), 0);
  RunFor(1);
  EXPECT_EQ(Notice(), Notices::kNoInternet);
  EXPECT_TRUE(store().Purchases().empty());
}

TEST_F(ShopProductsTest, AShownOfferwallReloadsTheProfileAndTheGemsItPaidFlyIn) {
  // The patched login carries a Tapjoy key, and the button is awaited because it need not be
  // active the moment the shop opens.
  BootAndOpen(5, engine::Json{{"data", {{"tapJoy", {{"key", "tj-key"}, {"tOffer", ""}}}}}});
  ASSERT_TRUE(driver().RunUntil([] { return Find("BtnTapjoy")->ActiveSelf(); }, 5));
  zunbo::ZunboSupport::InitTapJoy();  // as the login scene does after the login
  // Preparing the support object and connecting the service are separate steps that take time;
  // both must be done before the tap for the offerwall to show.
  ASSERT_TRUE(driver().RunUntil(
      [] { return zunbo::ZunboSupportTapjoy::Instance() && zunbo::ZunboSupportTapjoy::Instance()->IsPrepared; }, 5));
  ASSERT_TRUE(driver().RunUntil([] { return zunbo::ZunboSupportTapjoy::Service()->IsConnected(); }, 5));
  // Set after the boot, so the player starts with 5 gems and only the reload reports 45. Patching
  // earlier could hide a missing reload.
  server().SetAnswerPatch(Http::Info, engine::Json{{"data", {{"money", 45}}}});  // what the offers paid
  const int reloads = server().Count(Http::Info);
  TapAndSettle(Find("BtnTapjoy"));
  EXPECT_EQ(server().Count(Http::tapjoyClick), 1);
  EXPECT_EQ(server().Count(Http::Info), reloads + 1);
  EXPECT_TRUE(bar().flyingGem);
  ASSERT_TRUE(driver().RunUntil([] { return !bar().flyingGem; }, 10));
  EXPECT_EQ(bar().gem->text(), "45");
}

}  // namespace
}  // namespace game
