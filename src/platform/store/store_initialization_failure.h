#pragma once
// Why the store could not start.
#include <string>

namespace platform {

enum class StoreInitializationFailure {
  /// Purchasing is switched off on the device or the store app is missing.
  PurchasingUnavailable = 0,
  /// None of the requested products exists in the store.
  NoProductsAvailable = 1,
  /// The store does not know this application.
  AppNotKnown = 2,
};

/// The member's name ("NoProductsAvailable").
[[nodiscard]] std::string ToString(StoreInitializationFailure failure);

}  // namespace platform
