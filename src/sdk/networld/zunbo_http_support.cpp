#include "sdk/networld/zunbo_http_support.h"

#include <memory>
#include <utility>

#include "engine/async/task_awaiters.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/crypto/crypto.h"
#include "engine/net/http_status.h"
#include "engine/net/web_request.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/server/fake_server.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/log_mask.h"

namespace zunbo {
namespace {

ZunboHttpSupport*& LiveInstance() {
  static ZunboHttpSupport* instance = nullptr;
  return instance;
}

std::string& TokenStore() {
  static std::string token;
  return token;
}

constexpr const char* kRequestTimeout = "Request timeout";

bool ChangesState(const std::string& method) { return method != "GET" && method != "HEAD"; }

std::string RefusedRedirectError(const std::string& method, long code) {
  std::string status = "HTTP/1.1 " + std::to_string(code);
  if (const auto reason = engine::HttpReasonPhrase(code); !reason.empty()) status.append(" ").append(reason);
  return status + ": redirects are not followed for " + method + " requests";
}

void LogNetworkEvent(const char* parameter, const std::string& value) {
  ZunboSupport::Analytics().LogEvent("Network", parameter, value);
}

// Creates and starts one transfer of the operation: the body, the bearer token, JSON content and,
// for a state change, its idempotency key with redirects refused (following would send it again).
std::shared_ptr<engine::WebRequest> StartTransfer(const std::string& method, const std::string& url,
                                                  const std::string& body, int timeout,
                                                  const std::string& idempotencyKey) {
  auto request = engine::WebRequest::Create(method, url);
  request->SetBody(body);
  request->SetRequestHeader("Authorization", "Bearer " + ZunboHttpSupport::Token());
  request->SetRequestHeader("Content-Type", "application/json");
  if (!idempotencyKey.empty()) {
    request->SetRequestHeader(ZunboHttpSupport::kIdempotencyKeyHeader, idempotencyKey);
    request->SetRedirectLimit(0);
  }
  request->SetTimeout(timeout);
  request->Send();
  return request;
}

// Logs why the login made after a 401 answer failed; the request is tried again either way.
void LogReloginFailure(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Login after 401 failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("Login after 401 failed");
  }
}

// Logs a failed transfer (the token masked) and hands the record, with its error, to `onFail`.
void ReportFailure(const ZunboHttpSupport::Callback& onFail, WebRequest& record, std::string error,
                   const std::string& shownUrl) {
  if (error == kRequestTimeout) engine::Log::Error("Error: Request timeout");
  else engine::Log::Error("Error: " + LogMask::ForLog(error, {ZunboHttpSupport::Token()}) + shownUrl);
  record.error = std::move(error);
  if (onFail) onFail(record);
}

/// Aborts a transfer whose routine was stopped before it finished, so it does not run on unowned.
struct AbortUnfinished {
  std::shared_ptr<engine::WebRequest> request;
  ~AbortUnfinished() {
    if (request && !request->IsDone()) request->Abort();
  }
};

}  // namespace

struct ZunboHttpSupport::Send {
  std::string url;
  std::string method;
  std::string jsonData;
  Callback onSuccess;
  Callback onFail;
  int timeout = 0;
  OnUnauthorized onUnauthorized = OnUnauthorized::LoginAgain;
};

ZunboHttpSupport* ZunboHttpSupport::Instance() { return LiveInstance(); }

ZunboHttpSupport& ZunboHttpSupport::EnsureInstance() {
  if (auto* live = LiveInstance()) return *live;
  auto* object = engine::GameObject::Create("ZunboHttpSupport");
  engine::GameObject::DontDestroyOnLoad(object);
  return *object->AddComponent<ZunboHttpSupport>();
}

const std::string& ZunboHttpSupport::Token() { return TokenStore(); }

void ZunboHttpSupport::SetToken(std::string token) { TokenStore() = std::move(token); }

void ZunboHttpSupport::Awake() {
  LiveInstance() = this;
  isInternetConnected = true;
  ApplyDomainConfig();
}

void ZunboHttpSupport::OnDestroy() {
  if (LiveInstance() == this) LiveInstance() = nullptr;
}

void ZunboHttpSupport::ApplyDomainConfig() {
  if (DomainGameConfig && DomainGameConfig->DomainConfig.prdDomain) {
    domain = *DomainGameConfig->DomainConfig.prdDomain;
  } else {
    const std::string& configured = ZunboConfig::Instance().productionBaseUrl;
    domain = configured.empty() ? prd_domain : configured;
  }
}

void ZunboHttpSupport::LogBody(const std::string& text) { engine::Log::Info(LogMask::ForLog(text, {Token()})); }

engine::Task<WebRequest> ZunboHttpSupport::SendRequest(std::string url, std::string method, std::string jsonData,
                                                       int timeout, OnUnauthorized onUnauthorized) {
  co_await RefreshToken();
  // The routine fills the slot; the wait below only looks at it through a plain pointer (g++ 12
  // mishandles awaited temporaries that own resources, so none is kept in the await expression).
  auto answer = std::make_shared<std::optional<WebRequest>>();
  auto complete = [answer](WebRequest record) { *answer = std::move(record); };
  SendRequest(std::move(url), std::move(method), std::move(jsonData), complete, complete, timeout, onUnauthorized);
  const std::optional<WebRequest>* slot = answer.get();
  auto answered = [slot] { return slot->has_value(); };
  co_await engine::WaitUntilAsync(answered);
  co_return std::move(**answer);
}

engine::Coroutine ZunboHttpSupport::SendRequest(std::string url, std::string method, std::string jsonData,
                                                Callback onSuccess, Callback onFail, int timeout,
                                                OnUnauthorized onUnauthorized) {
  auto& owner = EnsureInstance();
  if (!owner.IsActiveAndEnabled()) {
    // A routine cannot run on an inactive component; the caller must still get an answer.
    engine::Log::Error("ZunboHttpSupport: the HTTP component is inactive; " + url + " was not sent");
    if (onFail) onFail(WebRequest{kConnectionError, "", "HTTP component inactive"});
    return {};
  }
  return owner.StartCoroutine(SendRoutine(Send{std::move(url), std::move(method), std::move(jsonData),
                                               std::move(onSuccess), std::move(onFail), timeout, onUnauthorized}));
}

engine::Routine ZunboHttpSupport::SendRoutine(Send send) {
  const ZunboConfig& config = ZunboConfig::Instance();
  if (config.isFakeServer) {
    // The request changes the offline database at once, so its write joins the rest of the
    // frame's changes; the answer waits for that write, and comes no sooner than the next frame.
    WebRequest record;
    std::string refused;
    try {
      record.text = FakeServer::Instance().Apply(send.url, send.jsonData);
    } catch (const std::exception& e) {
      // A damaged local save must not leave the caller waiting for an answer that never comes.
      engine::Log::Error(std::string("FakeServer: ") + e.what());
      refused = e.what();
    }
    if (!refused.empty()) {
      co_yield engine::NextFrame{};
      if (send.onFail) send.onFail(WebRequest{kDataProcessingError, "", refused});
      co_return;
    }
    const DataSave::WriteTicket ticket = DataSave::RequestWrite();
    co_yield engine::NextFrame{};
    auto written = [ticket] { return DataSave::IsWritten(ticket); };
    co_yield engine::WaitUntil{written};
    if (auto kept = DataSave::WriteOutcome(ticket); !kept.ok()) record.text = FakeServer::SaveFailed(kept.error());
    record.result = kSuccess;
    if (config.isDebugMode) LogBody(record.text);
    if (send.onSuccess) send.onSuccess(record);
    co_return;
  }

  const std::string url = EnsureInstance().domain + send.url;
  // What logs, error texts and analytics see of the address: never the credentials in it.
  const std::string shown_url = LogMask::WithoutUserInfo(url);
  const bool changes_state = ChangesState(send.method);
  // One key for the whole operation, so a server can drop a repeat it has already applied.
  const std::string idempotency_key = changes_state ? engine::crypto::NewGuid() : std::string();
  int unauthorized_answers = 0;
  for (;;) {
    auto request = StartTransfer(send.method, url, send.jsonData, send.timeout, idempotency_key);
    AbortUnfinished guard{request};
    // Captures stay trivially destructible: g++ 12 mishandles temporaries that own resources
    // across a suspension point.
    const engine::WebRequest* transfer = request.get();
    auto transferred = [transfer] { return transfer->IsDone(); };
    co_yield engine::WaitUntil{transferred};

    WebRequest record;
    record.result = static_cast<int>(request->Result());
    record.responseCode = request->ResponseCode();
    std::string error = LogMask::WithoutUserInfo(request->Error());
    if (changes_state && record.IsSuccess() && record.responseCode >= 300 && record.responseCode < 400) {
      record.result = kProtocolError;
      error = RefusedRedirectError(send.method, record.responseCode);
    }
    if (!record.IsSuccess()) {
      LogNetworkEvent("Error", "Url: " + shown_url);
      LogNetworkEvent("Error", "Error: " + error);
      const bool login_again = record.responseCode == 401 && send.onUnauthorized == OnUnauthorized::LoginAgain &&
                               ++unauthorized_answers < kMaxUnauthorizedAnswers;
      if (!login_again) {
        ReportFailure(send.onFail, record, std::move(error), shown_url);
        co_return;
      }
      auto login = ZunboLoginSupport::LoginUser();
      const auto* relogin = &login;
      auto relogged = [relogin] { return relogin->IsDone(); };
      co_yield engine::WaitUntil{relogged};
      if (login.IsFaulted()) LogReloginFailure(login.Error());
      continue;  // the same request again, same idempotency key, with the token of that login
    }

    LogNetworkEvent("Success", "Url: " + shown_url);
    record.text = request->ResponseText();
    if (send.onSuccess) send.onSuccess(record);
    if (config.isDebugMode) LogBody(record.text);
    co_return;
  }
}

engine::Task<> ZunboHttpSupport::RefreshToken() {
  bool expired = false;
  try {
    expired = !Token().empty() && JwtUtility::IsTokenExpired(Token());
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
  if (!expired) co_return;
  engine::Log::Info("Token Expired");
  SetToken("");
  std::string error;
  try {
    co_await ZunboLoginSupport::LoginUser();
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) engine::Log::Error(error);
}

engine::Task<bool> ZunboHttpSupport::CheckInternetConnection() {
  const std::string& probe = ZunboConfig::Instance().connectivityProbeUrl;
  if (probe.empty() || ZunboConfig::Instance().isFakeServer) co_return true;
  auto request = engine::WebRequest::Head(probe);
  request->SetTimeout(kProbeTimeout);
  request->SetRedirectLimit(1);
  request->Send();
  AbortUnfinished guard{request};
  while (!request->IsDone()) co_await engine::NextFrameAsync();
  co_return request->Result() == engine::WebRequestResult::Success;
}

engine::Routine ZunboHttpSupport::CheckInternet() {
  for (;;) {
    const std::string& probe = ZunboConfig::Instance().connectivityProbeUrl;
    if (!probe.empty() && !ZunboConfig::Instance().isFakeServer) {
      auto request = engine::WebRequest::Get(probe);
      request->SetTimeout(kProbeTimeout);
      request->Send();
      AbortUnfinished guard{request};
      const engine::WebRequest* probe_request = request.get();
      auto probed = [probe_request] { return probe_request->IsDone(); };
      co_yield engine::WaitUntil{probed};
      const bool failed = request->Result() != engine::WebRequestResult::Success;
      if (failed && isInternetConnected) {
        if (onInternetDisconnected) onInternetDisconnected();
        isInternetConnected = false;
      } else if (!failed && !isInternetConnected) {
        if (onInternetConnected) onInternetConnected();
        isInternetConnected = true;
      }
    }
    co_yield engine::WaitForSecondsRealtime{kWatchInterval};
  }
}

}  // namespace zunbo
