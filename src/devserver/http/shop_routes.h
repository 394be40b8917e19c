#pragma once
// The shop: its product list ("/api/v1/shop") and purchase verification ("/api/v1/shop/verify"):
// a purchase token answers "PENDING" until it is due, then "COMPLETED" once (granting the
// product's gems and coins) and "FAILED" for a token seen completed before, of another account,
// or of a product the shop does not sell.
#include "devserver/http/dev_server_context.h"
#include "devserver/http/route_table.h"

namespace devserver {

class ShopRoutes {
 public:
  static void Install(RouteTable& table, DevServerContext& context);
  /// The status text of a verification outcome.
  [[nodiscard]] static const char* StatusName(PurchaseStatus status);
};

}  // namespace devserver
