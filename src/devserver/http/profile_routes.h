#pragma once
// The profile's values: the whole-profile upload ("/api/v1/user"), the money ledger
// ("/api/v1/user/money", PUT a signed change refused below 0, GET the balance as a bare number),
// the single counters ("/api/v1/user/coin", "exp", "level-map-current", "high-record") and the
// win/loss report ("/api/v1/user/win-lose").
#include "devserver/http/dev_server_context.h"
#include "devserver/http/route_table.h"

namespace devserver {

class ProfileRoutes {
 public:
  /// The longest "gameData" an upload may carry, in bytes of its Base64 text.
  static constexpr std::size_t kMaxGameDataBytes = 1u << 20;

  static void Install(RouteTable& table, DevServerContext& context);
};

}  // namespace devserver
