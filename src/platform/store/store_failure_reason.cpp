/*
 * Gives a purchase refusal the spelling of its enumerator, as text that does not depend on the
 * numeric value.
 */
#include "platform/store/store_failure_reason.h"

namespace platform {

std::string ToString(StoreFailureReason reason) {
  switch (reason) {
    case StoreFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case StoreFailureReason::ProductUnavailable: return "ProductUnavailable";
    case StoreFailureReason::SignatureInvalid: return "SignatureInvalid";
    case StoreFailureReason::UserCancelled: return "UserCancelled";
    case StoreFailureReason::PaymentDeclined: return "PaymentDeclined";
    case StoreFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case StoreFailureReason::Unknown: return "Unknown";
  }
  // Catches a value outside the named members, such as 8 cast to the enum, which would otherwise
  // run off the function's end.
  return "Unknown";
}

}  // namespace platform
