/*
 * Carries a purchase from the store to its buyer. Purchase parks the awaited product in a shared
 * State and asks the manager to buy; the manager's result callback starts HandlePurchase, which
 * asks the server, records the grant in the ledger, confirms to the store and ends in Deliver.
 * Deliver completes the awaiting caller when the product matches and then calls the listener. The
 * coroutines hold State by shared pointer, so they can outlast the InAppPurchase object, whose
 * destructor marks State as detached.
 */
#include "sdk/iap/in_app_purchase.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/async/completion_source.h"
#include "engine/async/task_awaiters.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "sdk/iap/purchase_ledger.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/json_response.h"
#include "sdk/networld/log_mask.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

using Http = ZunboConstants::Http;

// Compared exactly with the server's text. kFailed also stands in locally for a verification that
// gave no status.
constexpr const char* kPending = "PENDING";
constexpr const char* kCompleted = "COMPLETED";
constexpr const char* kFailed = "FAILED";

ZunboIAPResult Failed(const std::string& productId, PurchaseFailureReason reason) {
  ZunboIAPResult result;
  result.product.definition.id = productId;
  result.purchaseFailureDescription = reason;
  return result;
}

/// Why a verification answer gives no status, or empty when it gives one in `status`.
std::string ReadStatus(const WebRequest& record, std::string& status) {
  if (!record.IsSuccess())
    return record.error.empty() ? "transport outcome " + std::to_string(record.result) : record.error;
  // With exceptions off, malformed text parses to a discarded value, which the object test below
  // turns away.
  const engine::Json envelope = engine::Json::parse(record.text, nullptr, false);
  if (!envelope.is_object()) return "the answer is not a JSON object";
  if (!JsonResponse::Succeeded(envelope)) {
    // The caller logs this reason, so the answer is masked before it becomes part of it.
    return "the server refused: " + LogMask::ForLog(envelope.dump());
  }
  const engine::Json* data = JsonValueReader::Member(envelope, "data");
  const engine::Json* value = data && data->is_object() ? JsonValueReader::Member(*data, "status") : nullptr;
  if (!value || !value->is_string()) return "the answer has no text \"data\".\"status\"";
  status = value->get<std::string>();
  return "";
}

}  // namespace

struct InAppPurchase::State {
  /// The awaited purchase: the product it is for and the source its caller awaits.
  struct Pending {
    std::string productId;
    engine::TaskCompletionSource<ZunboIAPResult> source;
  };

  std::function<void(const ZunboIAPResult&)> onPurchaseResult;
  // Holds at most one purchase; empty when nobody awaits.
  std::optional<Pending> tcs;
  /// Keys (token, or transaction id) of the purchases being verified right now.
  std::set<std::string> verifying;
  /// The owning object is gone: outcomes reach nobody.
  bool detached = false;
};

// The public listener member is a reference into State, so a running coroutine sees whatever
// listener the game set last.
InAppPurchase::InAppPurchase() : state_(std::make_shared<State>()), onPurchaseResult(state_->onPurchaseResult) {}

InAppPurchase::~InAppPurchase() {
  ReplacePending(*state_);
  state_->onPurchaseResult = nullptr;
  state_->detached = true;
}

bool InAppPurchase::HasPendingResult() const { return state_->tcs.has_value(); }

// Completes the source directly instead of through Deliver, so the listener hears nothing about an
// abandoned wait.
void InAppPurchase::ReplacePending(State& state) {
  if (!state.tcs) return;
  // The slot is emptied before the source completes: a caller that resumes and buys again must not
  // have its new entry wiped.
  State::Pending older = std::move(*state.tcs);
  state.tcs.reset();
  engine::Log::Info("IAP: the purchase of " + older.productId + " is no longer awaited");
  older.source.TrySetResult(Failed(older.productId, PurchaseFailureReason::Unknown));
}

void InAppPurchase::Deliver(State& state, const ZunboIAPResult& result) {
  if (state.detached) return;
  // Matched by product id. If "gems" is awaited and an older "coins" purchase arrives, the wait
  // stays open and only the listener is told.
  if (state.tcs && state.tcs->productId == result.product.id()) {
    State::Pending awaited = std::move(*state.tcs);
    state.tcs.reset();
    awaited.source.TrySetResult(result);
  }
  // A copy: a listener may replace itself.
  if (auto listener = state.onPurchaseResult) listener(result);
}

void InAppPurchase::InstallHandler(const std::shared_ptr<State>& state) {
  ZunboIAPManager* manager = ZunboIAPManager::Instance();
  if (!manager) return;
  // A weak pointer keeps the manager's stored handler from extending State's life; once State is
  // gone, results are dropped. The locked pointer moves into the coroutine and keeps State alive
  // until it ends.
  std::weak_ptr<State> weak = state;
  manager->OnResult = [weak](bool isSuccess, const platform::StoreProduct& product, PurchaseFailureReason reason) {
    if (auto live = weak.lock()) HandlePurchase(std::move(live), isSuccess, product, reason).Forget();
  };
}

void InAppPurchase::Initialize(const std::vector<IAPInitializeBuilder>& initializeBuilders) {
  ReplacePending(*state_);
  ZunboIAPManager* manager = ZunboIAPManager::Instance();
  if (!manager) {
    engine::Log::Error("IAP: no purchase manager; the store is not started");
    return;
  }
  // Installed before the store starts, so purchases delivered during start-up already have a
  // handler.
  InstallHandler(state_);
  std::vector<InitializeBuilder> builders;
  builders.reserve(initializeBuilders.size());
  for (const auto& b : initializeBuilders) builders.push_back({b.id, b.productType});
  manager->Initialize(builders);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a coroutine keeps its own copy of the id
engine::Task<ZunboIAPResult> InAppPurchase::Purchase(std::string id) {
  ReplacePending(*state_);
  engine::TaskCompletionSource<ZunboIAPResult> source;
  // Stored before the store is asked, since Deliver can only complete a purchase it finds here.
  // The local source and this copy share one task.
  state_->tcs = State::Pending{id, source};
  auto awaited = source.GetTask();
  if (ZunboIAPManager* manager = ZunboIAPManager::Instance()) {
    InstallHandler(state_);
    manager->InitiatePurchase(id);
  } else {
    engine::Log::Error("IAP: no purchase manager; cannot buy " + id);
    // Goes through Deliver so that the listener hears of the failure as well as the caller.
    Deliver(*state_, Failed(id, PurchaseFailureReason::PurchasingUnavailable));
  }
  return awaited;
}

engine::Task<> InAppPurchase::HandlePurchase(std::shared_ptr<State> state, bool isSuccess,
                                             platform::StoreProduct product, PurchaseFailureReason reason) {
  ZunboIAPResult result{isSuccess, product, reason};
  // A failure reported by the store needs no verification and passes on with the store's reason.
  if (!isSuccess) {
    Deliver(*state, result);
    co_return;
  }
  const std::optional<std::string> token = ZunboIAPManager::GetPurchaseToken(product.receipt);
  // An absent or empty token falls back to the transaction id: token "" with transaction "T1"
  // gives "T1". The same key serves both the in-flight set and the ledger.
  const std::string key = token && !token->empty() ? *token : product.transactionID;
  // Nothing is delivered for this copy; the verification already running reports the outcome.
  if (!key.empty() && state->verifying.count(key) > 0) {
    engine::Log::Info("IAP: " + product.id() + " delivered again while its verification runs; ignored");
    co_return;
  }
  if (PurchaseLedger::IsGranted(key)) {
    // Verified and granted before: the store may consume it now, but it grants nothing again.
    engine::Log::Info("IAP: " + product.id() + " was granted before; not granted again");
    // An earlier run may have ended between the grant and its confirmation, so the confirmation is
    // repeated here.
    if (ZunboIAPManager* manager = ZunboIAPManager::Instance()) manager->ConfirmPendingPurchase(product);
    result.isSuccess = false;
    result.purchaseFailureDescription = PurchaseFailureReason::DuplicateTransaction;
    Deliver(*state, result);
    co_return;
  }

  // Must precede the first co_await, or a second delivery arriving during the wait would start its
  // own verification.
  if (!key.empty()) state->verifying.insert(key);
  // This start value survives an exception below, which then ends as VerifyFailure.
  std::string status = kFailed;
  bool torn_down = false;
  try {
    auto settled = VerifyUntilSettled(state, product, token);
    status = co_await settled;
  } catch (const engine::OperationCanceledException&) {
    // Only flagged here, so that the key is still removed from the in-flight set before leaving.
    torn_down = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("IAP: verification failed: ") + e.what());
  }
  // Removed whatever the outcome, so a purchase left pending or failed can be verified when
  // delivered again.
  state->verifying.erase(key);
  if (torn_down) co_return;  // the main loop is gone; nobody is left to tell

  if (status == kCompleted) {
    // The server settled it, so it is granted; a ledger the local save cannot keep only loses the
    // guard against a second grant of a redelivered copy, which must not go unnoticed.
    if (!PurchaseLedger::Grant(key)) {
      engine::Log::Error("IAP: " + product.id() + " is granted but the local save did not record it");
    }
    result.isSuccess = true;
    ZunboSupport::Analytics().LogEvent("in_app_purchase", "PurchaseSuccess", product.id());
    // Confirmed only after the ledger write. If the run stops in between, the redelivered copy is
    // found in the ledger and confirmed there without a second grant.
    if (ZunboIAPManager* manager = ZunboIAPManager::Instance()) manager->ConfirmPendingPurchase(product);
  } else if (status == kPending) {
    // Still not settled: it stays pending in the store and is verified when delivered again.
    result.isSuccess = false;
    // Neither recorded nor confirmed, which is what leaves it open for a later delivery.
    result.purchaseFailureDescription = PurchaseFailureReason::ExistingPurchasePending;
  } else {
    // "FAILED", or a status this client does not know: nothing was verified.
    result.isSuccess = false;
    result.purchaseFailureDescription = PurchaseFailureReason::VerifyFailure;
    ZunboSupport::Analytics().LogEvent("in_app_purchase", "PurchaseFailed", product.id());
  }
  engine::Log::Info("OnPurchase " + status);
  Deliver(*state, result);
}

engine::Task<std::string> InAppPurchase::VerifyUntilSettled(std::shared_ptr<State> state,
                                                            platform::StoreProduct product,
                                                            std::optional<std::string> token) {
  (void)state;  // kept alive while the verification runs
  // Without a user the app's own package id is sent.
  const ZunboUser* user = ZunboSupport::GetUser();
  const std::string packageName = user ? user->gamePackageId : AppIdentity::PackageId();
  // Any answer but PENDING ends the loop, including the "FAILED" that VerifyServer gives for a
  // transport error. With 30 attempts there are 29 waits of 2 s, so about 58 s plus the time of
  // the requests.
  for (int attempt = 1;; ++attempt) {
    auto verify = VerifyServer(product.id(), token, packageName);
    std::string status = co_await verify;
    if (status != kPending) co_return status;
    engine::Log::Info("OnPurchase PENDING");
    // Tested before the wait, so the last attempt returns at once.
    if (attempt >= kMaxVerifyAttempts) {
      engine::Log::Error("IAP: " + product.id() + " still PENDING after " + std::to_string(attempt) +
                         " verifications; it stays pending in the store");
      co_return status;
    }
    // Dividing by 1000.0 keeps fractions of a second: 2000 gives 2.0, and 1500 would give 1.5.
    auto wait = engine::DelayRealtime(kPendingPollMilliseconds / 1000.0);
    co_await wait;
  }
}

engine::Task<std::string> InAppPurchase::VerifyServer(std::string productId, std::optional<std::string> purchaseToken,
                                                      std::string packageName) {
  engine::Json body = engine::Json::object();
  // A missing token is sent as an explicit null, so the field is present in every request.
  body["purchaseToken"] = purchaseToken ? engine::Json(*purchaseToken) : engine::Json(nullptr);
  body["productId"] = productId;
  body["packageName"] = packageName;
  auto send = ZunboHttpSupport::SendRequest(Http::IAPVerify, "POST", body.dump(), Http::VerifyTimeout);
  const WebRequest record = co_await send;
  std::string status;
  // An empty problem means status was filled in.
  if (const std::string problem = ReadStatus(record, status); !problem.empty()) {
    engine::Log::Error("IAP: verification of " + productId + " gave no status (" + problem + ")");
    co_return kFailed;
  }
  co_return status;
}

engine::Task<ZunboShopResult> InAppPurchase::GetListShop() {
  auto send = ZunboHttpSupport::SendRequest(Http::IAPGetShop, "GET", "", Http::DefaultTimeout);
  const WebRequest record = co_await send;
  ZunboShopResult result;
  if (!record.IsSuccess()) {
    result.message = record.error.empty() ? "transport outcome " + std::to_string(record.result) : record.error;
    co_return result;
  }
  const engine::Json envelope = engine::Json::parse(record.text, nullptr, false);
  // Each step yields null when the level above is missing or of the wrong kind, so one test below
  // covers every malformed shape.
  const engine::Json* data = envelope.is_object() ? JsonValueReader::Member(envelope, "data") : nullptr;
  const engine::Json* items = data && data->is_object() ? JsonValueReader::Member(*data, "items") : nullptr;
  if (!items || !items->is_array()) {
    result.message = "the shop answer has no \"data\".\"items\" list";
    engine::Log::Error("IAP: " + result.message);
    co_return result;
  }
  // Collected apart from the result, so one unreadable item fails the whole list and no partial
  // list is returned. The index in the message counts from 0.
  std::vector<ZunboShop> shops;
  for (std::size_t i = 0; i < items->size(); ++i) {
    try {
      shops.push_back(ZunboShop::FromJson((*items)[i]));
    } catch (const std::exception& e) {
      result.message = "shop item " + std::to_string(i) + ": " + e.what();
      engine::Log::Error("IAP: " + result.message);
      co_return result;
    }
  }
  result.isSuccess = true;
  result.shops = std::move(shops);
  co_return result;
}

std::string InAppPurchase::GetPrice(const std::string& productId, const std::string& defaulPrice) const {
  const ZunboIAPManager* manager = ZunboIAPManager::Instance();
  // Without a manager the caller's default is the answer.
  return manager ? manager->GetPrice(productId, defaulPrice) : defaulPrice;
}

double InAppPurchase::GetPriceNumber(const std::string& productId, double defaulPrice) const {
  const ZunboIAPManager* manager = ZunboIAPManager::Instance();
  return manager ? manager->GetPriceNumber(productId, defaulPrice) : defaulPrice;
}

std::string InAppPurchase::GetCurrencyCode(const std::string& productId) const {
  const ZunboIAPManager* manager = ZunboIAPManager::Instance();
  // There is no default parameter here, so "N/A" stands for an unknown currency.
  return manager ? manager->GetCurrencyCode(productId) : "N/A";
}

}  // namespace zunbo
