#pragma once
// The outcome of one purchase as the game receives it.
#include "platform/store/store_product.h"
#include "sdk/iap/purchase_failure_reason.h"

namespace zunbo {

struct ZunboIAPResult {
  /// True only for a purchase the server verified (once per purchase).
  bool isSuccess = false;
  /// The store's record of the product, with the transaction and receipt when it was delivered.
  platform::StoreProduct product;
  PurchaseFailureReason purchaseFailureDescription = PurchaseFailureReason::None;
};

}  // namespace zunbo
