/*
 * Drives the simulated store as a game would and compares what its listener hears with the
 * expected sequence. A test hands the recorder to the store, asks for purchases and runs frames,
 * because the answers arrive on a later frame and not inside the call. The recorder turns
 * callbacks into short strings, so one vector comparison checks outcome and order together. It
 * also keeps the controller it was given, through which a test confirms a purchase; until then a
 * delivered purchase stays open and affects later ones.
 */
#include "platform/store/simulated_store_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using Outcome = SimulatedStoreService::Outcome;

/// Writes down every call of the store, in order.
class RecordingListener final : public IStoreListener {
 public:
  void OnInitialized(IStoreController& c) override {
    // Not owned, and null until a start succeeds, so a test must see "initialized" before using
    // it.
    controller = &c;
    calls.push_back("initialized");
  }
  void OnInitializeFailed(StoreInitializationFailure failure, const std::string&) override {
    calls.push_back("init failed " + ToString(failure));
  }
  StorePurchaseProcessing ProcessPurchase(const StorePurchaseEvent& purchase) override {
    delivered.push_back(purchase.purchasedProduct);
    calls.push_back("delivered " + purchase.purchasedProduct.id());
    // Pending leaves the purchase open after delivery. The tests on blocking, confirming and
    // redelivery depend on this, since they confirm through the controller themselves.
    return StorePurchaseProcessing::Pending;
  }
  void OnPurchaseFailed(const StoreProduct& product, const StorePurchaseFailure& failure) override {
    calls.push_back("failed " + product.id() + " " + ToString(failure.reason));
  }

  IStoreController* controller = nullptr;
  std::vector<std::string> calls;
  std::vector<StoreProduct> delivered;
};

/// The token a receipt of this store carries in its nested payload.
std::string TokenIn(const std::string& receipt) {
  // The receipt is JSON nested in strings: Payload is text that parses to an object, and its json
  // field is text again, hence three parses. A missing key makes at() throw, which fails the test.
  const auto outer = engine::Json::parse(receipt);
  const auto payload = engine::Json::parse(outer.at("Payload").get<std::string>());
  return engine::Json::parse(payload.at("json").get<std::string>()).at("purchaseToken").get<std::string>();
}

class SimulatedStoreServiceTest : public support::EngineTest {
 protected:
  SimulatedStoreServiceTest() {
    store_.AddListing({"gems_small", "0,99 €", 0.99, "EUR", "Small gems", true});
    store_.AddListing({"gems_large", "4,99 €", 4.99, "EUR", "Large gems", true});
    // The last field, false, makes this a product that is listed but not sold; not_listed, used
    // below, has no listing at all.
    store_.AddListing({"retired", "9,99 €", 9.99, "EUR", "Retired", false});
  }
  void Start(std::vector<std::string> ids = {"gems_small", "gems_large", "retired", "not_listed"}) {
    std::vector<StoreProductDefinition> products;
    for (auto& id : ids) products.push_back({id, StoreProductType::Consumable});
    store_.Initialize(listener_, products);
    Frames(1);
  }
  /// Buys and runs the frames the answer needs.
  void Buy(const std::string& id) {
    store_.InitiatePurchase(id);
    Frames(1);
  }

  SimulatedStoreService store_;
  std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
};

TEST_F(SimulatedStoreServiceTest, StartsOnTheNextFrameWithTheListedPricesAndUnsoldProductsUnavailable) {
  store_.Initialize(listener_,
                    {{"gems_small", StoreProductType::Consumable}, {"not_listed", StoreProductType::Consumable}});
  EXPECT_TRUE(listener_->calls.empty()) << "a callback inside the call";
  Frames(1);
  ASSERT_EQ(listener_->calls, std::vector<std::string>{"initialized"});
  const StoreProduct* small = listener_->controller->FindProduct("gems_small");
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small->availableToPurchase);
  EXPECT_EQ(small->localizedPriceString, "0,99 €");
  EXPECT_DOUBLE_EQ(small->localizedPrice, 0.99);
  EXPECT_EQ(small->isoCurrencyCode, "EUR");
  EXPECT_FALSE(listener_->controller->FindProduct("not_listed")->availableToPurchase);
  EXPECT_EQ(listener_->controller->FindProduct("never_asked"), nullptr);
}

TEST_F(SimulatedStoreServiceTest, StartFailsWhenNothingAskedForIsSoldOrWhenScriptedTo) {
  Start({"not_listed", "retired"});
  // The default ids include sellable products, so the failure of the next start can come only from
  // this script.
  store_.FailInitialization(StoreInitializationFailure::AppNotKnown, "unknown app");
  Start();
  store_.ClearInitializationFailure();
  Start();
  EXPECT_EQ(listener_->calls,
            (std::vector<std::string>{"init failed NoProductsAvailable", "init failed AppNotKnown", "initialized"}));
}

TEST_F(SimulatedStoreServiceTest, PurchasesFailWithTheReasonOfTheirScriptOrOfTheirProduct) {
  // Start() is not used because it would run a frame. The first Buy thus comes before
  // initialization is done, and its single frame brings both the initialized call and the
  // PurchasingUnavailable failure, in that order.
  store_.Initialize(listener_,
                    {{"gems_small", StoreProductType::Consumable}, {"retired", StoreProductType::Consumable}});
  Buy("gems_small");  // still starting
  // Scripted outcomes queue up and each purchase takes the next one, so the loop's four purchases
  // fail in the order Cancel, Decline, Duplicate, Fail.
  store_.ScriptNext(Outcome::Cancel);
  store_.ScriptNext(Outcome::Decline);
  store_.ScriptNext(Outcome::Duplicate);
  store_.ScriptNext({Outcome::Fail, StoreFailureReason::SignatureInvalid, std::nullopt});
  for (int i = 0; i < 4; ++i) Buy("gems_small");
  Buy("retired");
  Buy("not_listed");
  EXPECT_EQ(listener_->calls,
            (std::vector<std::string>{"initialized", "failed gems_small PurchasingUnavailable",
                                      "failed gems_small UserCancelled", "failed gems_small PaymentDeclined",
                                      "failed gems_small DuplicateTransaction", "failed gems_small SignatureInvalid",
                                      "failed retired ProductUnavailable", "failed not_listed ProductUnavailable"}));
  EXPECT_TRUE(store_.Purchases().empty());
}

TEST_F(SimulatedStoreServiceTest, ADeliveredPurchaseCarriesItsTokenAndBlocksItsProductUntilConfirmed) {
  Start();
  Buy("gems_small");
  ASSERT_EQ(listener_->delivered.size(), 1u);
  // Copied, because a later delivery appends to the vector and may move its elements.
  const StoreProduct bought = listener_->delivered[0];
  ASSERT_EQ(store_.Purchases().size(), 1u);
  const auto& record = store_.Purchases()[0];
  EXPECT_EQ(bought.transactionID, record.transactionID);
  EXPECT_EQ(TokenIn(bought.receipt), record.purchaseToken);
  EXPECT_EQ(bought.localizedPriceString, "0,99 €");

  Buy("gems_small");
  EXPECT_EQ(listener_->calls.back(), "failed gems_small ExistingPurchasePending");
  // Confirming takes effect within the call: the record is consumed with no frame run in between.
  listener_->controller->ConfirmPendingPurchase(bought);
  EXPECT_TRUE(store_.FindPurchase(record.purchaseToken)->consumed);
  Buy("gems_small");
  EXPECT_EQ(listener_->calls.back(), "delivered gems_small");
  EXPECT_NE(TokenIn(listener_->delivered.back().receipt), TokenIn(bought.receipt)) << "a token used twice";
}

TEST_F(SimulatedStoreServiceTest, DeliversTwiceWithOneTokenAndDefersUntilThePaymentSettles) {
  Start();
  store_.ScriptNext(Outcome::DeliverTwice);
  Buy("gems_small");
  // Buy has already run one frame; this one leaves room for the second delivery.
  Frames(1);
  ASSERT_EQ(listener_->delivered.size(), 2u);
  EXPECT_EQ(TokenIn(listener_->delivered[0].receipt), TokenIn(listener_->delivered[1].receipt));

  store_.ScriptNext(Outcome::Defer);
  // gems_small is still unconfirmed and would be refused as pending, so the deferred purchase uses
  // the other product.
  Buy("gems_large");
  Frames(5);
  EXPECT_EQ(listener_->delivered.size(), 2u) << "delivered before the payment";
  store_.SettleDeferred();
  Frames(1);
  ASSERT_EQ(listener_->delivered.size(), 3u);
  EXPECT_EQ(listener_->delivered[2].id(), "gems_large");
}

TEST_F(SimulatedStoreServiceTest, AnUnconfirmedPurchaseIsDeliveredAgainAtTheNextStartAndALostConfirmationKeepsIt) {
  Start();
  store_.SetLoseConfirmations(true);
  Buy("gems_small");
  listener_->controller->ConfirmPendingPurchase(listener_->delivered[0]);
  EXPECT_EQ(store_.ConfirmCount(), 1);
  // A fresh recorder plays the restarted game while the store object, with its open purchase,
  // lives on. Its list starts empty, so the earlier delivery does not appear in the comparison.
  auto restarted = std::make_shared<RecordingListener>();
  listener_ = restarted;
  Start();
  Frames(1);
  EXPECT_EQ(restarted->calls, (std::vector<std::string>{"initialized", "delivered gems_small"}));
  EXPECT_EQ(store_.Purchases()[0].deliveries, 2);
}

TEST_F(SimulatedStoreServiceTest, AListenerGoneBeforeItsCallbackGetsNone) {
  std::weak_ptr<RecordingListener> gone = listener_;
  store_.Initialize(listener_, {{"gems_small", StoreProductType::Consumable}});
  // This drops the test's last strong reference; the weak pointer can expire only if the store has
  // not kept one of its own.
  listener_.reset();
  Frames(2);
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(store_.IsInitialized());
}

}  // namespace
}  // namespace platform
