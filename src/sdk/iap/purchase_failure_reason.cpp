/*
 * Maps store failure reasons to the SDK's by number and names them, leaving the shared ones to the
 * platform's ToString.
 */
#include "sdk/iap/purchase_failure_reason.h"

namespace zunbo {

PurchaseFailureReason FromStoreReason(platform::StoreFailureReason reason) {
  // A raw -1 or 8 would otherwise turn into None or VerifyFailure; both become Unknown.
  const int value = static_cast<int>(reason);
  // Both enumerations number the store's reasons 0 to 7 alike.
  if (value < 0 || value > static_cast<int>(PurchaseFailureReason::Unknown)) return PurchaseFailureReason::Unknown;
  return static_cast<PurchaseFailureReason>(value);
}

std::string ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::None: return "None";
    case PurchaseFailureReason::VerifyFailure: return "VerifyFailure";
    default: return platform::ToString(static_cast<platform::StoreFailureReason>(static_cast<int>(reason)));
  }
}

}  // namespace zunbo
