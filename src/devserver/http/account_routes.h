#pragma once
// Login ("/api/v1/user/login", no token: finds or creates the account of device and package and
// issues a token), the profile read ("/api/v1/user/info") and referral linking
// ("/api/v1/user/link-user-app").
#include "devserver/http/dev_server_context.h"
#include "devserver/http/route_table.h"

namespace devserver {

class AccountRoutes {
 public:
  static void Install(RouteTable& table, DevServerContext& context);
};

}  // namespace devserver
