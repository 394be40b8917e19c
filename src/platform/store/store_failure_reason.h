#pragma once
// Why the store refused or abandoned a purchase.
#include <string>

namespace platform {

enum class StoreFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

/// The member's name ("UserCancelled").
[[nodiscard]] std::string ToString(StoreFailureReason reason);

}  // namespace platform
