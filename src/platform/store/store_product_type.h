#pragma once
// How the store treats a product once bought.
namespace platform {

enum class StoreProductType {
  /// Bought again and again; each purchase is consumed once granted.
  Consumable = 0,
  /// Bought once and kept.
  NonConsumable = 1,
  /// Renews until cancelled.
  Subscription = 2,
};

}  // namespace platform
