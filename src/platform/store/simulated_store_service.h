#pragma once
// An in-process stand-in for the purchasing service. It sells the listings it is given, answers
// every call on the main loop a few frames later (never inside the call), and plays the purchase
// outcomes a test or tool scripts: delivered (with a purchase token and a receipt of the store's
// own layout), delivered twice, deferred until the payment settles, cancelled, declined,
// duplicate, or any other refusal. A delivered purchase stays pending until it is confirmed;
// the store then consumes it. Unconsumed purchases are delivered again after every start, as a
// real store does after a restart.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/i_store_service.h"

namespace platform {

class SimulatedStoreService final : public IStoreService, public IStoreController {
 public:
  /// A product the simulated store sells.
  struct Listing {
    std::string id;
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    /// False lists the product but does not sell it.
    bool availableToPurchase = true;
  };

  /// What the next purchase does.
  enum class Outcome {
    /// Paid and delivered once.
    Deliver,
    /// Paid and delivered twice with the same token (the second a frame after the first).
    DeliverTwice,
    /// Waits for the payment (cash, a parent's approval) until SettleDeferred().
    Defer,
    /// Fails with UserCancelled.
    Cancel,
    /// Fails with PaymentDeclined.
    Decline,
    /// Fails with DuplicateTransaction.
    Duplicate,
    /// Fails with the scripted reason.
    Fail,
  };

  /// One scripted purchase.
  struct Script {
    Outcome outcome = Outcome::Deliver;
    /// The reason of Outcome::Fail.
    StoreFailureReason reason = StoreFailureReason::Unknown;
    /// Replaces the receipt of a delivery (a broken or foreign receipt).
    std::optional<std::string> receipt;
  };

  /// One purchase the store made, as it keeps it.
  struct PurchaseRecord {
    std::string productId;
    std::string transactionID;
    std::string purchaseToken;
    std::string receipt;
    /// Times delivered to a listener.
    int deliveries = 0;
    /// Waiting for its payment (Outcome::Defer).
    bool deferred = false;
    /// Confirmed by the application and consumed.
    bool consumed = false;
  };

  SimulatedStoreService();
  ~SimulatedStoreService() override;
  SimulatedStoreService(const SimulatedStoreService&) = delete;  // callbacks in flight point at it
  SimulatedStoreService& operator=(const SimulatedStoreService&) = delete;

  void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<StoreProductDefinition> products) override;
  [[nodiscard]] const StoreProduct* FindProduct(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const StoreProduct& product) override;

  // --- script knobs ---
  /// Adds (or replaces, by id) a product the store sells.
  void AddListing(Listing listing);
  /// The next starts fail with this reason and message until ClearInitializationFailure().
  void FailInitialization(StoreInitializationFailure failure, std::string message = "");
  void ClearInitializationFailure();
  /// Frames between a call and the listener's callback (at least 1; default 1).
  void SetDeliveryFrames(int frames);
  /// How purchases without a script of their own end from now on (Deliver at the start).
  void SetOutcome(Outcome outcome) { outcome_ = outcome; }
  /// Appends the outcome of a coming purchase; purchases without one end as SetOutcome says.
  void ScriptNext(Script script);
  void ScriptNext(Outcome outcome) { ScriptNext(Script{outcome, StoreFailureReason::Unknown, std::nullopt}); }
  /// Confirmations are accepted but not kept, as when the application dies before the store
  /// hears of them: the purchase stays pending and is delivered again at the next start.
  void SetLoseConfirmations(bool lose) { lose_confirmations_ = lose; }
  /// The deferred payments arrive: each deferred purchase is delivered.
  void SettleDeferred();
  /// Delivers every delivered but unconsumed purchase once more.
  void RedeliverUnconsumed();

  // --- inspection ---
  [[nodiscard]] const std::vector<PurchaseRecord>& Purchases() const { return purchases_; }
  /// The purchase with this token, or null.
  [[nodiscard]] const PurchaseRecord* FindPurchase(const std::string& purchaseToken) const;
  [[nodiscard]] int InitializeCount() const { return initialize_count_; }
  /// Confirmations received, kept or not, matched or not.
  [[nodiscard]] int ConfirmCount() const { return confirm_count_; }
  [[nodiscard]] bool IsInitialized() const { return initialized_; }

  /// The receipt layout of this store: {"Store", "TransactionID", "Payload"}, the payload being
  /// the text of {"json", "signature"} and "json" the text of the purchase data with its
  /// "purchaseToken".
  [[nodiscard]] static std::string BuildReceipt(const std::string& productId, const std::string& transactionID,
                                                const std::string& purchaseToken);

 private:
  void Later(std::function<void(IStoreListener&)> call);
  void Deliver(PurchaseRecord& record);
  void FailPurchase(const std::string& productId, StoreFailureReason reason, std::string message);
  [[nodiscard]] StoreProduct ProductRecord(const std::string& productId) const;
  [[nodiscard]] bool HasUnsettledPurchase(const std::string& productId) const;

  std::vector<Listing> listings_;
  std::vector<StoreProduct> products_;
  std::weak_ptr<IStoreListener> listener_;
  std::optional<std::pair<StoreInitializationFailure, std::string>> init_failure_;
  std::deque<Script> scripts_;
  std::vector<PurchaseRecord> purchases_;
  Outcome outcome_ = Outcome::Deliver;
  int delivery_frames_ = 1;
  int initialize_count_ = 0;
  int confirm_count_ = 0;
  int next_purchase_ = 1;
  bool initialized_ = false;
  bool lose_confirmations_ = false;
  /// Expires with the service, so callbacks still scheduled then do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
