#pragma once
// What the store tells the application; every call arrives on the main loop.
#include <string>

#include "platform/store/i_store_controller.h"
#include "platform/store/store_failure_reason.h"
#include "platform/store/store_initialization_failure.h"
#include "platform/store/store_product.h"

namespace platform {

/// The application's answer to a delivered purchase.
enum class StorePurchaseProcessing {
  /// Granted: the store consumes it now.
  Complete,
  /// Not settled yet: the store keeps it (and delivers it again at the next start) until
  /// ConfirmPendingPurchase.
  Pending,
};

/// A delivered purchase: the product record with its transaction id and receipt.
struct StorePurchaseEvent {
  StoreProduct purchasedProduct;
};

/// A refused or abandoned purchase.
struct StorePurchaseFailure {
  std::string productId;
  StoreFailureReason reason = StoreFailureReason::Unknown;
  /// The store's own words; may be empty.
  std::string message;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;

  /// The store started; the controller lives as long as the service.
  virtual void OnInitialized(IStoreController& controller) = 0;
  virtual void OnInitializeFailed(StoreInitializationFailure failure, const std::string& message) = 0;
  /// A purchase was paid (or is delivered again because it was never confirmed).
  virtual StorePurchaseProcessing ProcessPurchase(const StorePurchaseEvent& purchase) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, const StorePurchaseFailure& failure) = 0;
};

}  // namespace platform
