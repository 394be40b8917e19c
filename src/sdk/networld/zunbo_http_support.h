#pragma once
// The one transport of the SDK: prefixes endpoint paths with the SDK API base URL, attaches the
// bearer token and JSON headers, sends through the engine's web requests, refreshes an expired
// token first, logs in again on a 401 answer, reports every request to analytics, and hands the
// caller a raw WebRequest record. With the offline switch set, the offline server answers instead.
//
// Requests that change state (every method but GET and HEAD) are one operation each, however often
// they go on the wire:
// - they carry an "Idempotency-Key" header, a fresh GUID per operation that stays the same on every
//   re-send of it, so a server can recognise a repeat and drop it instead of applying it again;
// - they never follow a redirect (following would send the change again, to wherever the answer
//   points); a redirect answer reaches the caller as a protocol error saying so, and the server
//   may or may not have applied the change (a later read of the value tells);
// - a 401 answer means the server refused before applying anything, so the operation is sent again
//   after a fresh login, with the same key; a server that applied it anyway drops the repeat.
// Every failure (connection, protocol or data processing, such as an answer past the body limit)
// reaches onFail with `error` set. Addresses in logs, error texts and analytics never carry
// credentials, and server texts in logs are masked and cut (LogMask).
#include <functional>
#include <optional>
#include <string>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "sdk/modules/config/domain_game_config.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/networld/web_request.h"

namespace zunbo {

class ZunboHttpSupport : public engine::Component {
 public:
  using Callback = std::function<void(WebRequest)>;

  /// What a request does with a 401 answer.
  enum class OnUnauthorized {
    /// Log in again and repeat the request (at most kMaxUnauthorizedAnswers answers in a row).
    LoginAgain,
    /// Hand the 401 answer to the caller as a failure (the login request itself).
    Fail,
  };

  /// A request that got this many 401 answers in a row is handed to the caller as a failure.
  static constexpr int kMaxUnauthorizedAnswers = 3;
  /// Built-in base URLs: placeholders that resolve nowhere or to this machine.
  static constexpr const char* prd_domain = ZunboConfig::kDefaultProductionBaseUrl;
  static constexpr const char* dev_domain = ZunboConfig::kDefaultDevelopmentBaseUrl;
  /// The header that names one state-changing operation across its re-sends.
  static constexpr const char* kIdempotencyKeyHeader = "Idempotency-Key";
  /// Seconds the connectivity probe waits, and real seconds between watcher rounds.
  static constexpr int kProbeTimeout = 5;
  static constexpr double kWatchInterval = 5.0;

  /// The live instance, or null.
  [[nodiscard]] static ZunboHttpSupport* Instance();
  /// The live instance, creating a persistent "ZunboHttpSupport" object when there is none.
  static ZunboHttpSupport& EnsureInstance();

  /// The bearer token of the current login; empty until the first login. Memory only.
  [[nodiscard]] static const std::string& Token();
  static void SetToken(std::string token);

  /// The domain asset; read at creation (the plugin template attaches the authored one).
  std::optional<zunbo::DomainGameConfig> DomainGameConfig;
  /// The SDK API base URL in use.
  std::string domain;
  /// Kept by the connectivity watcher; true at creation.
  bool isInternetConnected = true;
  std::function<void()> onInternetConnected;
  std::function<void()> onInternetDisconnected;

  /// Sends a request to an endpoint path after refreshing an expired token; completes with the
  /// transport record. `method` is "GET", "POST" or "PUT"; an empty body sends zero bytes.
  [[nodiscard]] static engine::Task<WebRequest> SendRequest(std::string url, std::string method, std::string jsonData,
                                                            int timeout,
                                                            OnUnauthorized onUnauthorized = OnUnauthorized::LoginAgain);
  /// Starts the send routine with callbacks (no token refresh); returns the routine's handle.
  static engine::Coroutine SendRequest(std::string url, std::string method, std::string jsonData, Callback onSuccess,
                                       Callback onFail, int timeout,
                                       OnUnauthorized onUnauthorized = OnUnauthorized::LoginAgain);
  /// Replaces an expired token by a fresh login; errors are logged and swallowed.
  [[nodiscard]] static engine::Task<> RefreshToken();

  /// One probe of the connectivity address (HEAD, 5 s, one redirect): true when it answered.
  /// With no probe address configured, or offline, reports true.
  [[nodiscard]] engine::Task<bool> CheckInternetConnection();
  /// The connectivity watcher: probes every 5 real seconds and fires the callbacks on a change.
  engine::Routine CheckInternet();
  /// Reads the domain from the asset, or the built-in production URL when it gives none.
  void ApplyDomainConfig();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Send;
  static engine::Routine SendRoutine(Send send);
  /// The answer of the in-process fake server to `send`, handed to its callbacks.

  static void LogBody(const std::string& text);
};

}  // namespace zunbo
