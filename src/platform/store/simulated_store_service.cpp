/*
 * Runs a scripted store in memory: Initialize builds the product list from the listings,
 * InitiatePurchase turns a buy into a failure or a purchase record, and Deliver sends that record
 * to the listener. Listener calls go through Later, which delays them by delivery_frames_, so none
 * happens inside the call that caused it. A record in purchases_ stays unsettled until
 * ConfirmPendingPurchase marks it consumed; until then it blocks another purchase of the same
 * product and, once delivered, comes again after the next successful start.
 */
#include "platform/store/simulated_store_service.h"

#include <algorithm>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/loop/scheduler.h"

namespace platform {
namespace {

/// Runs `call` on the main loop `frames` frames from now (skipped when the loop is torn down).
void AfterFrames(int frames, std::function<void()> call) {
  // Each wait covers one frame and queues the next with one less: 3 waits, then 2, then 1, and the
  // call runs on the third frame. Zero or a negative count still waits one frame.
  engine::Scheduler::Add(
      engine::Scheduler::Make(engine::WaitKind::NextFrame, 0, [frames, call = std::move(call)](bool cancelled) mutable {
        if (cancelled) return;
        if (frames <= 1) call();
        else AfterFrames(frames - 1, std::move(call));
      }));
}

}  // namespace

SimulatedStoreService::SimulatedStoreService() = default;

SimulatedStoreService::~SimulatedStoreService() = default;

std::string SimulatedStoreService::BuildReceipt(const std::string& productId, const std::string& transactionID,
                                                const std::string& purchaseToken) {
  const engine::Json purchase = {{"orderId", transactionID},       {"packageName", "simulated.store"},
                                 {"productId", productId},         {"purchaseState", 0},
                                 {"purchaseToken", purchaseToken}, {"acknowledged", false}};
  // The purchase is JSON text inside the payload, which is itself JSON text inside the receipt, so
  // a reader has to parse three times to reach the order id.
  const engine::Json payload = {{"json", purchase.dump()}, {"signature", "simulated-signature"}};
  const engine::Json receipt = {{"Store", "GooglePlay"}, {"TransactionID", transactionID}, {"Payload", payload.dump()}};
  return receipt.dump();
}

void SimulatedStoreService::Later(std::function<void(IStoreListener&)> call) {
  // Both references are taken now, so a call already queued keeps its listener even if Initialize
  // is given another one meanwhile.
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<IStoreListener> listener = listener_;
  AfterFrames(delivery_frames_, [alive, listener, call = std::move(call)] {
    // Checked before the call runs, because the queued call may use the service through a captured
    // this.
    if (alive.expired()) return;
    if (auto live = listener.lock()) call(*live);
  });
}

void SimulatedStoreService::Initialize(std::weak_ptr<IStoreListener> listener,
                                       std::vector<StoreProductDefinition> products) {
  ++initialize_count_;
  listener_ = std::move(listener);
  // A scripted failure stands for every start until ClearInitializationFailure, and leaves the
  // product list of an earlier start as it was.
  if (init_failure_) {
    initialized_ = false;
    const auto failure = *init_failure_;
    Later([failure](IStoreListener& l) { l.OnInitializeFailed(failure.first, failure.second); });
    return;
  }
  products_.clear();
  for (const auto& definition : products) {
    StoreProduct product;
    product.definition = definition;
    // Listings are copied into the products here, so a listing added or replaced later shows up
    // only after another Initialize. A requested product with no listing is still kept and can be
    // found by its id.
    const auto listing = std::find_if(listings_.begin(), listings_.end(),
                                      [&](const Listing& l) { return l.id == definition.id; });
    if (listing != listings_.end()) {
      product.availableToPurchase = listing->availableToPurchase;
      product.localizedPriceString = listing->localizedPriceString;
      product.localizedPrice = listing->localizedPrice;
      product.isoCurrencyCode = listing->isoCurrencyCode;
      product.localizedTitle = listing->localizedTitle;
    }
    products_.push_back(std::move(product));
  }
  // An empty product list gives false here too, so it ends in the same failure as a list in which
  // nothing is sold.
  const bool any = std::any_of(products_.begin(), products_.end(),
                               [](const StoreProduct& p) { return p.availableToPurchase; });
  if (!any) {
    initialized_ = false;
    Later([](IStoreListener& l) {
      l.OnInitializeFailed(StoreInitializationFailure::NoProductsAvailable, "none of the requested products is sold");
    });
    return;
  }
  // On a first start initialized_ turns true only when this call reaches a live listener;
  // purchases before that fail as "store not started". It is set ahead of OnInitialized so the
  // listener can buy from inside that callback. Redeliveries are queued after it, so they arrive
  // in later frames.
  Later([this](IStoreListener& l) {
    initialized_ = true;
    l.OnInitialized(*this);
    // What was paid but never confirmed comes again, as after a restart of a real store.
    RedeliverUnconsumed();
  });
}

const StoreProduct* SimulatedStoreService::FindProduct(const std::string& productId) const {
  const auto it = std::find_if(products_.begin(), products_.end(),
                               [&](const StoreProduct& p) { return p.id() == productId; });
  // Points into products_, which Initialize clears and refills, so the pointer must not be kept
  // across a new start.
  return it == products_.end() ? nullptr : &*it;
}

// Falls back to a bare record carrying just the id, so failures and deliveries can name a product
// that is not in the list.
StoreProduct SimulatedStoreService::ProductRecord(const std::string& productId) const {
  if (const StoreProduct* found = FindProduct(productId)) return *found;
  StoreProduct unknown;
  unknown.definition.id = productId;
  return unknown;
}

// Deferred purchases count as unsettled as well, since they are not consumed.
bool SimulatedStoreService::HasUnsettledPurchase(const std::string& productId) const {
  return std::any_of(purchases_.begin(), purchases_.end(),
                     [&](const PurchaseRecord& r) { return r.productId == productId && !r.consumed; });
}

void SimulatedStoreService::FailPurchase(const std::string& productId, StoreFailureReason reason, std::string message) {
  const StoreProduct product = ProductRecord(productId);
  StorePurchaseFailure failure{productId, reason, std::move(message)};
  Later([product, failure](IStoreListener& l) { l.OnPurchaseFailed(product, failure); });
}

void SimulatedStoreService::InitiatePurchase(const std::string& productId) {
  const StoreProduct* product = FindProduct(productId);
  if (!initialized_) return FailPurchase(productId, StoreFailureReason::PurchasingUnavailable, "store not started");
  if (!product || !product->availableToPurchase) {
    return FailPurchase(productId, StoreFailureReason::ProductUnavailable, "product not sold");
  }
  if (HasUnsettledPurchase(productId)) {
    return FailPurchase(productId, StoreFailureReason::ExistingPurchasePending, "an earlier purchase is not settled");
  }
  // Reached only after the checks above, so a refused purchase uses up no script entry. With the
  // queue empty, the standing outcome_ applies.
  Script script{outcome_, StoreFailureReason::Unknown, std::nullopt};
  if (!scripts_.empty()) {
    script = std::move(scripts_.front());
    scripts_.pop_front();
  }
  // The failing outcomes return before a record is made, so they leave nothing unsettled and the
  // product can be bought again at once.
  switch (script.outcome) {
    case Outcome::Cancel: return FailPurchase(productId, StoreFailureReason::UserCancelled, "cancelled by the buyer");
    case Outcome::Decline: return FailPurchase(productId, StoreFailureReason::PaymentDeclined, "payment declined");
    case Outcome::Duplicate:
      return FailPurchase(productId, StoreFailureReason::DuplicateTransaction, "duplicate transaction");
    case Outcome::Fail: return FailPurchase(productId, script.reason, "");
    case Outcome::Deliver:
    case Outcome::DeliverTwice:
    case Outcome::Defer: break;
  }
  const int n = next_purchase_++;
  PurchaseRecord record;
  record.productId = productId;
  // For n = 7 the id is "GPA.SIM-7-" and the first 8 characters of a new GUID, and the token is
  // "simulated.7." and a whole GUID.
  record.transactionID = "GPA.SIM-" + std::to_string(n) + "-" + engine::crypto::NewGuid().substr(0, 8);
  record.purchaseToken = "simulated." + std::to_string(n) + "." + engine::crypto::NewGuid();
  record.receipt = script.receipt ? *script.receipt
                                  : BuildReceipt(productId, record.transactionID, record.purchaseToken);
  record.deferred = script.outcome == Outcome::Defer;
  purchases_.push_back(record);
  // The record is stored but not delivered; it waits for SettleDeferred and blocks the product
  // meanwhile.
  if (record.deferred) return;
  // Takes the stored record, not the local copy, so that the delivery count is kept in purchases_.
  Deliver(purchases_.back());
  if (script.outcome == Outcome::DeliverTwice) {
    std::weak_ptr<bool> alive = alive_;
    const std::string token = record.purchaseToken;
    // The second delivery is itself queued through Later after this wait: with delivery_frames_ at
    // 3, the two arrive 3 and 6 frames after the purchase. The record is found again by its token,
    // and a confirmation in between does not stop the repeat.
    AfterFrames(delivery_frames_, [this, alive, token] {
      if (alive.expired()) return;
      for (auto& r : purchases_)
        if (r.purchaseToken == token) Deliver(r);
    });
  }
}

void SimulatedStoreService::Deliver(PurchaseRecord& record) {
  // Counts deliveries as they are queued, so one whose listener is gone when it falls due is
  // counted too.
  ++record.deliveries;
  StorePurchaseEvent event{ProductRecord(record.productId)};
  event.purchasedProduct.transactionID = record.transactionID;
  event.purchasedProduct.receipt = record.receipt;
  Later([event](IStoreListener& l) { (void)l.ProcessPurchase(event); });
}

void SimulatedStoreService::ConfirmPendingPurchase(const StoreProduct& product) {
  ++confirm_count_;
  for (auto& record : purchases_) {
    // An empty transaction id matches no record, so a product taken from FindProduct without a
    // purchase behind it settles nothing.
    if (record.transactionID != product.transactionID || product.transactionID.empty()) continue;
    // With lose_confirmations_ set, the confirmation is counted but the record stays unconsumed,
    // so the next successful start delivers it again.
    if (!lose_confirmations_) record.consumed = true;
    return;
  }
  engine::Log::Info("SimulatedStore: confirmation of an unknown purchase of " + product.id());
}

void SimulatedStoreService::AddListing(Listing listing) {
  // Ids stay unique in the list: adding a known id replaces its listing in place.
  for (auto& existing : listings_) {
    if (existing.id == listing.id) {
      existing = std::move(listing);
      return;
    }
  }
  listings_.push_back(std::move(listing));
}

void SimulatedStoreService::FailInitialization(StoreInitializationFailure failure, std::string message) {
  init_failure_ = std::make_pair(failure, std::move(message));
}

void SimulatedStoreService::ClearInitializationFailure() { init_failure_.reset(); }

void SimulatedStoreService::SetDeliveryFrames(int frames) { delivery_frames_ = std::max(1, frames); }

// Entries are used first in, first out, one for each purchase that passes the checks in
// InitiatePurchase.
void SimulatedStoreService::ScriptNext(Script script) { scripts_.push_back(std::move(script)); }

void SimulatedStoreService::SettleDeferred() {
  for (auto& record : purchases_) {
    if (!record.deferred) continue;
    // Cleared before delivery, so a second SettleDeferred does not deliver the same record, and
    // later starts can redeliver it.
    record.deferred = false;
    Deliver(record);
  }
}

void SimulatedStoreService::RedeliverUnconsumed() {
  // Deferred records are skipped because their payment is still open; SettleDeferred gives them
  // their first delivery.
  for (auto& record : purchases_)
    if (!record.consumed && !record.deferred && record.deliveries > 0) Deliver(record);
}

const SimulatedStoreService::PurchaseRecord* SimulatedStoreService::FindPurchase(
    const std::string& purchaseToken) const {
  for (const auto& record : purchases_)
    if (record.purchaseToken == purchaseToken) return &record;
  return nullptr;
}

}  // namespace platform
