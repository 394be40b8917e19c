#pragma once
// The platform's purchasing service as the SDK uses it: start it with the products to sell and a
// listener, then buy through the controller it hands the listener.
#include <memory>
#include <vector>

#include "platform/store/i_store_listener.h"
#include "platform/store/store_product_definition.h"

namespace platform {

class IStoreService {
 public:
  virtual ~IStoreService() = default;

  /// Starts the store for these products. The service keeps only a weak reference to the
  /// listener: a listener gone before a callback is due simply gets none.
  virtual void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<StoreProductDefinition> products) = 0;
};

}  // namespace platform
