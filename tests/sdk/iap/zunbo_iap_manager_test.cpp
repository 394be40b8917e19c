/*
 * Drives the IAP manager against a simulated store and checks prices, log lines, the result
 * callback and whether a purchase is consumed. Store work finishes on later frames, so a case
 * starts an operation and then advances frames until its effect appears. A delivered purchase is
 * held by the manager and reported through OnResult, and it is consumed only after
 * ConfirmPendingPurchase. Receipt parsing is static and runs without a store, while the startup
 * hook is exercised through scene loads.
 */
#include "sdk/iap/zunbo_iap_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "sdk/iap/iap_fixture.h"
#include "support/engine_fixture.h"

namespace zunbo {
namespace {

using platform::SimulatedStoreService;

class ZunboIAPManagerTest : public support::IapTest {};

TEST_F(ZunboIAPManagerTest, StartsOnceAndPricesOnlyProductsOnSale) {
  engine::LogCapture log;
  // The last argument, false, takes the listing off sale. The id is both listed and requested
  // below, so only this flag can explain its missing price.
  store().AddListing({"retired", "$9.99", 9.99, "USD", "Retired", false});
  manager_->Initialize({{kSmall, ProductType::Consumable}, {"retired", ProductType::Consumable}});
  manager_->Initialize({{kSmall, ProductType::Consumable}});  // still starting
  ASSERT_TRUE(driver().RunUntil([&] { return manager_->_storeController != nullptr; }, 1));
  manager_->Initialize({{kSmall, ProductType::Consumable}});  // started

  EXPECT_EQ(store().InitializeCount(), 1);
  EXPECT_TRUE(log.Contains("IAP Initialized Success"));
  EXPECT_EQ(manager_->GetPrice(kSmall, "?"), "$0.99");
  EXPECT_DOUBLE_EQ(manager_->GetPriceNumber(kSmall, -1), 0.99);
  EXPECT_EQ(manager_->GetCurrencyCode(kSmall), "USD");
  // An unsold id gives back the caller's own fallback, here "?" and -1. The currency lookup takes
  // no fallback and answers "N/A".
  for (const char* unsold : {"retired", "never_asked"}) {
    EXPECT_EQ(manager_->GetPrice(unsold, "?"), "?") << unsold;
    EXPECT_DOUBLE_EQ(manager_->GetPriceNumber(unsold, -1), -1) << unsold;
    EXPECT_EQ(manager_->GetCurrencyCode(unsold), "N/A") << unsold;
  }
}

TEST_F(ZunboIAPManagerTest, AFailedStartLogsTheReasonRightAfterTheTextAndCanBeRetried) {
  engine::LogCapture log;
  store().FailInitialization(platform::StoreInitializationFailure::AppNotKnown, "unknown app");
  manager_->Initialize({{kSmall, ProductType::Consumable}});
  Frames(2);
  // Two frames let the previous start fail first. A call made while it was still running would not
  // count as a new start, and the total of three would not be reached.
  manager_->Initialize({{"never_listed", ProductType::Consumable}});
  store().ClearInitializationFailure();
  Frames(2);
  manager_->Initialize({{"never_listed", ProductType::Consumable}});
  Frames(2);

  EXPECT_EQ(manager_->_storeController, nullptr);
  EXPECT_TRUE(log.ContainsError("IAP Initialized FailedAppNotKnown - unknown app"));
  // The last start runs with the forced failure cleared, but its only product has no listing, so
  // it ends with NoProductsAvailable.
  EXPECT_TRUE(log.ContainsError("IAP Initialized FailedNoProductsAvailable"));
  EXPECT_EQ(store().InitializeCount(), 3);
}

TEST_F(ZunboIAPManagerTest, ADeliveredPurchaseIsHeldReportedAsSuccessAndLeftPendingUntilConfirmed) {
  StartStore();
  std::vector<std::pair<bool, PurchaseFailureReason>> outcomes;
  manager_->OnResult = [&](bool ok, const platform::StoreProduct& product, PurchaseFailureReason reason) {
    EXPECT_EQ(product.id(), kSmall);
    outcomes.emplace_back(ok, reason);
  };
  manager_->InitiatePurchase(kSmall);
  ASSERT_TRUE(driver().RunUntil([&] { return !outcomes.empty(); }, 1));

  EXPECT_EQ(outcomes[0], std::make_pair(true, PurchaseFailureReason::None));
  ASSERT_TRUE(manager_->_purchaseEvent.has_value());
  EXPECT_EQ(manager_->_purchaseEvent->purchasedProduct.transactionID, OnlyPurchase().transactionID);
  // This check must come before the confirmation, which is the step that consumes the purchase.
  EXPECT_FALSE(OnlyPurchase().consumed);
  manager_->ConfirmPendingPurchase();
  EXPECT_TRUE(OnlyPurchase().consumed);
}

TEST(ZunboIAPManagerToken, ReadsTheNestedTokenAndRefusesBrokenReceipts) {
  struct Case {
    const char* name;
    std::string receipt;
    std::optional<std::string> token;
    bool error;
  };
  // A receipt nests JSON text in three levels: Payload is a string holding an object, whose "json"
  // is again a string holding an object. Each level adds escaping, hence the triple backslashes.
  // This one is valid down to the innermost object, which has an order id but no token.
  const std::string nested_without_token = R"({"Payload":"{\"json\":\"{\\\"orderId\\\":\\\"1\\\"}\"}"})";
  const std::vector<Case> cases = {
      {"store receipt", SimulatedStoreService::BuildReceipt("p", "GPA.1", "secret-token"), "secret-token", false},
      {"empty payload", R"({"Store":"GooglePlay","Payload":""})", std::nullopt, false},
      {"no payload", R"({"Store":"GooglePlay"})", std::nullopt, false},
      {"not JSON", "receipt?", std::nullopt, true},
      {"payload without json", R"({"Payload":"{\"signature\":\"s\"}"})", std::nullopt, true},
      {"purchase without token", nested_without_token, std::nullopt, true},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps one case's parse error from counting for the next.
    engine::LogCapture log;
    EXPECT_EQ(ZunboIAPManager::GetPurchaseToken(c.receipt), c.token) << c.name;
    EXPECT_EQ(log.ContainsError("Error parsing receipt: "), c.error) << c.name;
    EXPECT_FALSE(log.Contains("secret-token")) << c.name << ": the token reached the log";
  }
}

class ZunboIAPManagerStartupTest : public support::EngineTest {};

TEST_F(ZunboIAPManagerStartupTest, TheStartupHookCreatesOnePersistentManagerOnlyWhenNoneExists) {
  ZunboIAPManager::InstallStartupHook();
  engine::SceneManager::Register("Login", [] {});
  engine::SceneManager::Register("GamePlay", [] {});
  (void)engine::SceneManager::LoadSceneAsync("Login");
  ASSERT_TRUE(driver().RunUntil([] { return ZunboIAPManager::Instance() != nullptr; }, 1));
  ZunboIAPManager* created = ZunboIAPManager::Instance();
  EXPECT_EQ(created->gameObject()->Name(), ZunboIAPManager::kObjectName);

  // With a live manager the call returns that same object, so the pointer stays valid for the
  // checks after the scene change.
  EXPECT_EQ(ZunboIAPManager::CreateIfMissing(), created);
  (void)engine::SceneManager::LoadSceneAsync("GamePlay");
  Frames(3);
  EXPECT_EQ(ZunboIAPManager::Instance(), created) << "the manager did not survive the scene change";
  EXPECT_EQ(engine::GameObject::Find(ZunboIAPManager::kObjectName), created->gameObject());
}

}  // namespace
}  // namespace zunbo
