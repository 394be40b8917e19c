#pragma once
// The ad endpoints: the placement report of a rewarded video ("/api/v1/user/type-ads"), the
// reward poll that confirms it once it is due ("/api/v1/user/reward"), the interstitial report
// ("/api/v1/user/interstitial"), reward claims ("/api/v1/user/reward/received"), and the
// tracking reports of ads and offerwalls, which are stored.
#include "devserver/http/dev_server_context.h"
#include "devserver/http/route_table.h"

namespace devserver {

class AdRoutes {
 public:
  static void Install(RouteTable& table, DevServerContext& context);
};

}  // namespace devserver
