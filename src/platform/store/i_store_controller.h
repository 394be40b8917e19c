#pragma once
// What the application may ask of a started store.
#include <string>

#include "platform/store/store_product.h"

namespace platform {

class IStoreController {
 public:
  virtual ~IStoreController() = default;

  /// The product with this id among those requested at start-up; null when not requested.
  [[nodiscard]] virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
  /// Starts buying a product; the outcome reaches the listener later, on the main loop.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  /// Tells the store the purchase of `product` (matched by its transaction id) is granted, so it
  /// is consumed and no longer delivered again.
  virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

}  // namespace platform
