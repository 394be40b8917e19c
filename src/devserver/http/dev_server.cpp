/*
 * Connects the route table to the HTTP library and takes a request from socket to envelope. The
 * constructor fills in defaults and builds the table, and Start registers the routes with the
 * library before it listens. For a matched route, Serve calls Handle and turns exceptions into 500
 * answers, while Handle applies the admin controls, checks token and body, and calls the route's
 * handler. The library's own refusals are wrapped in the same envelope by the error handler.
 */
#include "devserver/http/dev_server.h"

#include <chrono>

#include "devserver/http/account_routes.h"
#include "devserver/http/ad_routes.h"
#include "devserver/http/api_envelope.h"
#include "devserver/http/profile_routes.h"
#include "devserver/http/reward_rules.h"
#include "devserver/http/shop_routes.h"
#include "engine/base/log.h"

namespace devserver {
namespace {

/// The longest Idempotency-Key taken.
constexpr std::size_t kMaxKeyBytes = 256;

// Whole Unix seconds; the cast drops the fraction.
std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The prefix must match exactly: "Bearer abc" gives "abc", while "bearer abc" or an absent header
// gives an empty text.
std::string BearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  if (header.rfind(kPrefix, 0) != 0) return "";
  return header.substr(kPrefix.size());
}

void Send(httplib::Response& response, const StoredAnswer& answer) {
  response.status = answer.status;
  response.set_content(answer.body, "application/json");
}

}  // namespace

// The context is built from `settings_`, not from the parameter, which has been moved from by
// then. This relies on settings_ being declared before context_ in the class, since members are
// initialized in that order.
DevServer::DevServer(AccountStore& store, Settings settings)
    : settings_(std::move(settings)),
      context_{store,
               TokenIssuer(settings_.secret, settings_.tokenLifetime),
               settings_.shop,
               settings_.gameConfig.is_null() ? RewardRules::DefaultGameConfig() : settings_.gameConfig,
               settings_.rewardDelay,
               settings_.purchaseDelay} {
  // Handle calls clock and wait without testing them, so both must be set before a request can
  // arrive.
  if (!settings_.clock) settings_.clock = SystemNow;
  if (!settings_.wait) settings_.wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  AccountRoutes::Install(routes_, context_);
  ProfileRoutes::Install(routes_, context_);
  AdRoutes::Install(routes_, context_);
  ShopRoutes::Install(routes_, context_);
}

DevServer::~DevServer() { Stop(); }

void DevServer::Install() {
  server_.Get(kHealthPath,
              [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
  for (const ApiRoute& route : routes_.routes()) {
    // Holds a reference to the table's entry, so the table must not change once its routes are
    // registered.
    auto serve = [this, &route](const httplib::Request& request, httplib::Response& response) {
      Serve(route, request, response);
    };
    if (route.method == "GET") server_.Get(route.path, serve);
    else if (route.method == "POST") server_.Post(route.path, serve);
    else server_.Put(route.path, serve);
  }
  // What the library answers itself (no route, a body past the bound) gets the envelope too.
  server_.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
    // The library also calls this for error statuses set by a handler. Those already carry an
    // envelope, and overwriting it would lose their code and message.
    if (!response.body.empty()) return;
    if (response.status == 413) {
      Send(response, ApiEnvelope::Error(413, "PAYLOAD_TOO_LARGE", "The body is longer than the server takes."));
    } else if (response.status == 404) {
      Send(response, ApiEnvelope::Error(404, "NOT_FOUND", "No endpoint " + request.method + " " + request.path));
    } else {
      Send(response, ApiEnvelope::Error(response.status, "HTTP_ERROR", "The request was refused."));
    }
  });
  server_.set_exception_handler([](const httplib::Request&, httplib::Response& response, const std::exception_ptr&) {
    Send(response, ApiEnvelope::Error(500, "SERVER_ERROR", "The request failed inside the server."));
  });
  // The bound is 2097152 bytes; the library refuses longer bodies with 413, which the error
  // handler above puts into an envelope.
  server_.set_payload_max_length(kMaxBodyBytes);
  const int workers = settings_.workerThreads;
  // The library takes ownership of the pool returned here.
  server_.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
  // Answers leave at once (no Nagle wait for the client's delayed ACK), and a kept-alive
  // connection holds its worker only briefly when idle, so many clients do not starve the pool.
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_timeout(1);
  // One request per connection: the server closes it after the answer, so stopping does not wait
  // for an idle client.
  if (!settings_.keepAlive) server_.set_keep_alive_max_count(1);
}

// Returns false without touching anything when already serving. The port kept is the one the
// listener reports, so that with port 0 BaseUrl names the port really bound.
bool DevServer::Start(const std::string& host, int port) {
  if (listener_.serving()) return false;
  Install();
  port_ = listener_.Start(host, port);
  host_ = host;
  return port_ > 0;
}

void DevServer::Stop() { listener_.Stop(); }

std::string DevServer::BaseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }

// The observer runs outside the try, so an exception from it reaches the library's exception
// handler, which answers 500 without writing to the log.
void DevServer::Serve(const ApiRoute& route, const httplib::Request& request, httplib::Response& response) {
  if (settings_.observe) settings_.observe(request);
  try {
    Send(response, Handle(route, request));
  } catch (const StoreError& e) {
    engine::Log::Error(std::string("devserver: the store failed on ") + route.method + " " + route.path + ": " +
                       e.what());
    Send(response, ApiEnvelope::Error(500, "STORE_ERROR", "The store failed; see the server's log."));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("devserver: ") + route.method + " " + route.path + " failed: " + e.what());
    Send(response, ApiEnvelope::Error(500, "SERVER_ERROR", "The request failed inside the server."));
  }
}

// The order of the steps decides which answer wins: a forced failure comes before the token check,
// and a bad token before a malformed body.
StoredAnswer DevServer::Handle(const ApiRoute& route, const httplib::Request& request) {
  AccountStore& store = context_.store;
  const RequestControl control = store.TakeRequestControl(route.method, route.path);
  // Waits before the failure test, so forced failures are delayed as well.
  if (control.latencyMs > 0) settings_.wait(control.latencyMs);
  if (control.failStatus) {
    return ApiEnvelope::Error(*control.failStatus, "FORCED_FAILURE", "Failure asked for by an admin command.");
  }
  // Read after the wait, so the admin latency counts toward token expiry, rewards and cooldowns.
  // The handler gets this same value.
  const std::int64_t now = settings_.clock();
  std::optional<AccountRecord> account;
  if (route.needsAuth) {
    // A valid token whose account no longer exists is answered with 401, just like a bad token.
    if (const auto id = context_.tokens.Verify(BearerToken(request), now)) account = store.FindAccount(*id);
    if (!account) return ApiEnvelope::Error(401, "UNAUTHORIZED", "Unauthorized");
  }
  // An empty body counts as an empty object, so GET requests pass and handlers simply find their
  // members absent.
  engine::Json body = engine::Json::object();
  if (!request.body.empty()) {
    // With exceptions switched off, malformed JSON yields a discarded value, which is tested next
    // to refuse it with 400 rather than 500.
    body = engine::Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return ApiEnvelope::BadRequest("The body is not a JSON object.");
  }
  // Filled only when there is an account, so the handler of a route without a token, such as
  // login, gets an empty key.
  OnceKey once;
  if (account) {
    once.key = request.get_header_value("Idempotency-Key");
    once.path = route.path;
    if (once.key.size() > kMaxKeyBytes) return ApiEnvelope::BadRequest("The Idempotency-Key is longer than 256 bytes.");
  }
  // The account pointer and the body refer to locals of this call, so a handler must not keep them
  // after it returns.
  return route.handler(ApiRequest{body, account ? &*account : nullptr, once, now});
}

}  // namespace devserver
