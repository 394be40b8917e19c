/*
 * Spells a start-up failure as its enumerator's name.
 */
#include "platform/store/store_initialization_failure.h"

namespace platform {

std::string ToString(StoreInitializationFailure failure) {
  switch (failure) {
    case StoreInitializationFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitializationFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitializationFailure::AppNotKnown: return "AppNotKnown";
  }
  // A value outside the enum, such as 3 cast to it, reads as PurchasingUnavailable.
  return "PurchasingUnavailable";
}

}  // namespace platform
