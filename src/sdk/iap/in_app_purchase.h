#pragma once
// The awaitable front of purchases (held by the facade as `IAP`). Order of use: log in, fetch the
// shop list, initialise the store with the listed products, then buy. A purchase the store
// delivers is sent to the server for verification and reported as a success only when the
// server answers "COMPLETED"; only then is it confirmed to the store as consumed. A purchase is
// granted once: a token the store delivers again is never reported as a success a second time,
// whether its first verification is still running or was granted in an earlier run.
//
// A server that keeps answering "PENDING" is asked again every kPendingPollMilliseconds of real
// time, at most kMaxVerifyAttempts times in all; the purchase then reports
// ExistingPurchasePending and stays pending in the store, which delivers it again at its next
// start so that it is verified then.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "sdk/iap/iap_initialize_builder.h"
#include "sdk/iap/zunbo_iap_result.h"
#include "sdk/iap/zunbo_shop_result.h"

namespace zunbo {

class InAppPurchase {
  struct State;
  /// Shared with the verifications in flight; first, because onPurchaseResult refers into it.
  std::shared_ptr<State> state_;

 public:
  /// Verification answers that may be "PENDING" before the purchase is given up for this run.
  static constexpr int kMaxVerifyAttempts = 30;
  /// Real-time milliseconds between two verifications of a pending purchase.
  static constexpr int kPendingPollMilliseconds = 2000;

  InAppPurchase();
  /// Completes a pending result as failed and drops the callbacks: nothing reaches this object
  /// or its listeners afterwards.
  ~InAppPurchase();
  InAppPurchase(const InAppPurchase&) = delete;  // the purchase manager reports to this one
  InAppPurchase& operator=(const InAppPurchase&) = delete;

  /// Receives every purchase outcome, after the awaiting caller.
  std::function<void(const ZunboIAPResult&)>& onPurchaseResult;

  /// The server's shop list: GET "/api/v1/shop", "data"."items" converted to ZunboShop records.
  [[nodiscard]] engine::Task<ZunboShopResult> GetListShop();
  /// Routes the purchase manager's outcomes here and starts the store with these products. An
  /// awaited purchase still pending is completed as failed (Unknown) first.
  void Initialize(const std::vector<IAPInitializeBuilder>& initializeBuilders);
  /// Buys product `id` and completes with its outcome. A purchase still awaited is completed as
  /// failed (Unknown) first; its outcome, should the store deliver it later, still reaches
  /// onPurchaseResult.
  [[nodiscard]] engine::Task<ZunboIAPResult> Purchase(std::string id);
  /// Asks the server about a purchase: "data"."status" of the answer ("PENDING", "COMPLETED",
  /// "FAILED", ...); "FAILED" for a transport failure, a refusal or an answer without a status.
  [[nodiscard]] static engine::Task<std::string> VerifyServer(std::string productId,
                                                              std::optional<std::string> purchaseToken,
                                                              std::string packageName);

  [[nodiscard]] std::string GetPrice(const std::string& productId, const std::string& defaulPrice) const;
  [[nodiscard]] double GetPriceNumber(const std::string& productId, double defaulPrice) const;
  [[nodiscard]] std::string GetCurrencyCode(const std::string& productId) const;

  /// Whether a purchase is awaited (the `tcs` of the flow).
  [[nodiscard]] bool HasPendingResult() const;

 private:
  static void InstallHandler(const std::shared_ptr<State>& state);
  static void ReplacePending(State& state);
  static void Deliver(State& state, const ZunboIAPResult& result);
  static engine::Task<> HandlePurchase(std::shared_ptr<State> state, bool isSuccess, platform::StoreProduct product,
                                       PurchaseFailureReason reason);
  static engine::Task<std::string> VerifyUntilSettled(std::shared_ptr<State> state, platform::StoreProduct product,
                                                      std::optional<std::string> token);
};

}  // namespace zunbo
