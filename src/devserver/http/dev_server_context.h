#pragma once
// What the route groups share: the store, the token issuer, the shop, the game configuration,
// the delays and the server's clock.
#include <cstdint>
#include <functional>

#include "devserver/shop/shop_catalog.h"
#include "devserver/store/account_store.h"
#include "devserver/token/token_issuer.h"
#include "engine/base/json.h"

namespace devserver {

struct DevServerContext {
  AccountStore& store;
  TokenIssuer tokens;
  ShopCatalog shop;
  engine::Json gameConfig;
  int rewardDelay = 2;
  int purchaseDelay = 4;
};

}  // namespace devserver
