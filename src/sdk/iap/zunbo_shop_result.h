#pragma once
// The answer of InAppPurchase::GetListShop.
#include <string>
#include <vector>

#include "sdk/iap/zunbo_shop.h"

namespace zunbo {

struct ZunboShopResult {
  bool isSuccess = false;
  /// Why it failed (the transport's error text, or what was wrong with the answer).
  std::string message;
  std::vector<ZunboShop> shops;
};

}  // namespace zunbo
