#pragma once
// A product the application asks the store for at start-up.
#include <string>

#include "platform/store/store_product_type.h"

namespace platform {

struct StoreProductDefinition {
  /// The store product id.
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
};

}  // namespace platform
