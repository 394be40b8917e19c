#pragma once
// The API's routes: method, path, whether a valid bearer token is needed, and the handler that
// turns a checked request into its answer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devserver/store/account_store.h"
#include "engine/base/json.h"

namespace devserver {

/// A request as a handler sees it: the body parsed (an empty object when none was sent), the
/// account of its token, its Idempotency-Key and the server's clock at its arrival.
struct ApiRequest {
  const engine::Json& body;
  const AccountRecord* account;  ///< null on routes that need no token
  OnceKey once;
  std::int64_t now = 0;
};

using ApiHandler = std::function<StoredAnswer(const ApiRequest&)>;

struct ApiRoute {
  std::string method;
  std::string path;
  bool needsAuth = true;
  ApiHandler handler;
};

class RouteTable {
 public:
  /// Adds a route; a later route of the same method and path replaces nothing (the first wins).
  void Add(std::string method, std::string path, bool needsAuth, ApiHandler handler);
  [[nodiscard]] const std::vector<ApiRoute>& routes() const { return routes_; }

 private:
  std::vector<ApiRoute> routes_;
};

}  // namespace devserver
