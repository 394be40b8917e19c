#pragma once
// A product as InAppPurchase hands it to the purchase manager.
#include <string>

#include "sdk/iap/product_type.h"

namespace zunbo {

struct InitializeBuilder {
  std::string id;
  ProductType productType = ProductType::Consumable;
};

}  // namespace zunbo
