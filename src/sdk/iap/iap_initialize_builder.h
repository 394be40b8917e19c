#pragma once
// A product the game hands to InAppPurchase::Initialize: the store product id and its kind.
#include <string>

#include "sdk/iap/product_type.h"

namespace zunbo {

struct IAPInitializeBuilder {
  std::string id;
  ProductType productType = ProductType::Consumable;
};

}  // namespace zunbo
