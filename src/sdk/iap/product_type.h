#pragma once
// How a product is sold: the SDK's names for the store's product kinds.
#include "platform/store/store_product_type.h"

namespace zunbo {

enum class ProductType {
  Consumable = 0,
  NonConsumable = 1,
  Subscription = 2,
};

/// The store's kind for a product type.
[[nodiscard]] constexpr platform::StoreProductType ToStoreType(ProductType type) {
  switch (type) {
    case ProductType::NonConsumable: return platform::StoreProductType::NonConsumable;
    case ProductType::Subscription: return platform::StoreProductType::Subscription;
    case ProductType::Consumable: break;
  }
  return platform::StoreProductType::Consumable;
}

}  // namespace zunbo
