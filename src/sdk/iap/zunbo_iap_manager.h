#pragma once
// The component that talks to the platform's purchasing service: starts it with the game's
// products, starts purchases, answers delivered purchases as pending until the server has
// verified them, confirms them afterwards, and reads prices and purchase tokens. It lives on the
// persistent scene object "ZunboIAPManager"; the outcome of every purchase goes to OnResult.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "platform/store/i_store_service.h"
#include "sdk/iap/initialize_builder.h"
#include "sdk/iap/purchase_failure_reason.h"

namespace zunbo {

class ZunboIAPManager : public engine::Component {
 public:
  /// Name of the persistent scene object.
  static constexpr const char* kObjectName = "ZunboIAPManager";
  /// Receives (isSuccess, the product record, the reason) of every purchase outcome.
  using ResultCallback = std::function<void(bool, const platform::StoreProduct&, PurchaseFailureReason)>;

  /// The live manager, or null.
  [[nodiscard]] static ZunboIAPManager* Instance();
  /// The start-up hook: creates the persistent "ZunboIAPManager" object with the manager when
  /// none exists; returns the live manager.
  static ZunboIAPManager* CreateIfMissing();
  /// Registers CreateIfMissing() with the engine's start-up hooks (run once the first scene has
  /// loaded).
  static void InstallStartupHook();
  /// The purchasing service the next Initialize starts; a SimulatedStoreService until replaced.
  [[nodiscard]] static std::shared_ptr<platform::IStoreService> Service();
  /// Replaces the service (before Initialize); null restores a fresh simulated one.
  static void UseService(std::shared_ptr<platform::IStoreService> service);

  /// Set by InAppPurchase::Initialize.
  ResultCallback OnResult;
  /// The store's controller after a successful start; null before.
  platform::IStoreController* _storeController = nullptr;
  /// The last purchase the store delivered.
  std::optional<platform::StorePurchaseEvent> _purchaseEvent;

  /// Starts the store with these products; nothing when it is started or starting already.
  void Initialize(const std::vector<InitializeBuilder>& initializeBuilders);
  /// Whether a start is under way.
  [[nodiscard]] bool IsInitializing() const { return initializing_; }
  /// Starts buying `productId`; without a started store the purchase fails at once with
  /// PurchasingUnavailable.
  void InitiatePurchase(const std::string& productId) const;
  /// Confirms the held purchase event's product as consumed; nothing when none is held.
  void ConfirmPendingPurchase() const;
  /// Confirms one delivered purchase (matched by its transaction id) as consumed.
  void ConfirmPendingPurchase(const platform::StoreProduct& product) const;

  /// The purchase token inside a receipt (its "Payload", that payload's "json", that text's
  /// "purchaseToken"); nothing for an empty payload or a receipt that does not parse.
  [[nodiscard]] static std::optional<std::string> GetPurchaseToken(const std::string& receipt);
  /// The localised price text of a product on sale, else `defaulPrice`.
  [[nodiscard]] std::string GetPrice(const std::string& productId, const std::string& defaulPrice) const;
  /// The localised price as a number of a product on sale, else `defaulPrice`.
  [[nodiscard]] double GetPriceNumber(const std::string& productId, double defaulPrice) const;
  /// The ISO currency code of a product on sale, else "N/A".
  [[nodiscard]] std::string GetCurrencyCode(const std::string& productId) const;

  // The store's callbacks.
  void OnInitialized(platform::IStoreController& controller);
  void OnInitializeFailed(platform::StoreInitializationFailure failure, const std::string& message);
  /// Holds the event, reports it as a success to OnResult, and leaves it pending in the store.
  platform::StorePurchaseProcessing ProcessPurchase(const platform::StorePurchaseEvent& purchaseEvent);
  void OnPurchaseFailed(const platform::StoreProduct& product, const platform::StorePurchaseFailure& failure) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  class Listener;
  [[nodiscard]] const platform::StoreProduct* ProductOnSale(const std::string& productId) const;

  std::shared_ptr<Listener> listener_;
  /// The service that was started; it owns the controller.
  std::shared_ptr<platform::IStoreService> service_;
  bool initializing_ = false;
};

}  // namespace zunbo
