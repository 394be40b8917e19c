#pragma once
// The dev server: every endpoint of the SDK's table over HTTP, on an account store. Each request
// goes through the same steps: the admin control rows (latency, a forced failure), the bearer
// token, the body (a JSON object, bounded in size; anything else is a 400 envelope), then its
// route's handler; a failure of the store is a 500 envelope, never a crash.
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devserver/http/dev_server_context.h"
#include "devserver/http/http_listener.h"
#include "devserver/http/route_table.h"
#include "devserver/shop/shop_catalog.h"
#include "devserver/store/account_store.h"

namespace devserver {

class DevServer {
 public:
  /// The largest request body taken; a longer one is answered 413.
  static constexpr std::size_t kMaxBodyBytes = 2u << 20;
  /// A plain "ok" page outside the API, for connectivity probes.
  static constexpr const char* kHealthPath = "/health";

  struct Settings {
    std::string secret;  ///< the HMAC key of the tokens; must not be empty
    std::int64_t tokenLifetime = 3600;
    int rewardDelay = 2;
    int purchaseDelay = 4;
    ShopCatalog shop = ShopCatalog::Default();
    engine::Json gameConfig;  ///< null: the game's shipped configuration
    /// The server's clock in Unix seconds (default: the system clock).
    std::function<std::int64_t()> clock;
    /// Waits the admin latency, in milliseconds (default: sleeps the serving thread).
    std::function<void(int)> wait;
    /// Sees every API request before it is answered (tests record them; default: none).
    std::function<void(const httplib::Request&)> observe;
    /// Keeps connections open between requests (off in tests, so Stop() never waits on one).
    bool keepAlive = true;
    int workerThreads = 64;
  };

  DevServer(AccountStore& store, Settings settings);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  /// Binds `host`:`port` (0: a free port) and serves on a thread of its own; false when the
  /// address could not be bound.
  bool Start(const std::string& host = "127.0.0.1", int port = 0);
  /// Stops serving and joins the thread. Safe to call twice.
  void Stop();
  /// The bound port; 0 before Start().
  [[nodiscard]] int port() const { return port_; }
  /// "http://HOST:PORT", the SDK API base URL to configure.
  [[nodiscard]] std::string BaseUrl() const;
  /// The issuer of this server's tokens.
  [[nodiscard]] const TokenIssuer& tokens() const { return context_.tokens; }
  /// The routes served, in table order.
  [[nodiscard]] const RouteTable& routes() const { return routes_; }

 private:
  void Install();
  void Serve(const ApiRoute& route, const httplib::Request& request, httplib::Response& response);
  StoredAnswer Handle(const ApiRoute& route, const httplib::Request& request);

  Settings settings_;
  DevServerContext context_;
  RouteTable routes_;
  httplib::Server server_;
  HttpListener listener_{server_};
  std::string host_;
  int port_ = 0;
};

}  // namespace devserver
