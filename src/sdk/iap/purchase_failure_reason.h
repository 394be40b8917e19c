#pragma once
// Why a purchase did not succeed: the store's reasons (0 to 7) and the SDK's own VerifyFailure,
// for a purchase the server refused.
#include <string>

#include "platform/store/store_failure_reason.h"

namespace zunbo {

enum class PurchaseFailureReason {
  None = -1,
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
  VerifyFailure = 8,
};

/// The same reason in the SDK's terms.
[[nodiscard]] PurchaseFailureReason FromStoreReason(platform::StoreFailureReason reason);
/// The member's name ("VerifyFailure").
[[nodiscard]] std::string ToString(PurchaseFailureReason reason);

}  // namespace zunbo
