/*
 * Carries a rewarded video, interstitial or rewarded interstitial from the caller's request to one
 * awaited result. The two rewarded kinds first announce the placement to the server; then OpenFlow
 * stores a Flow in that kind's slot, binds the success and failure hooks to it and starts the ad.
 * A failure hook ends the flow at once, while a success hook starts a detached server exchange
 * that ends it later. Replacing a show or destroying the adapter fails a flow that is still
 * waiting, so its caller is resumed. Tracking reports and the profile reload on focus run beside
 * these flows.
 */
#include "sdk/ads/zunbo_ads_base.h"

#include <exception>
#include <utility>

#include "engine/app/application.h"
#include "engine/async/completion_source.h"
#include "engine/async/task_awaiters.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "sdk/ads/zunbo_support_ads.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/networld/json_response.h"
#include "sdk/networld/web_request.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {

/// One waiting show: completed by the first hook that runs. Once the network granted the ad the
/// confirmation owns the outcome and a late failure report is ignored.
template <class T>
struct ZunboAdsBase::Flow {
  engine::TaskCompletionSource<T> source;
  bool confirming = false;

  // False from the moment confirmation begins, so a newer show or OnDestroy leaves such a flow
  // alone and the confirmation still completes it.
  [[nodiscard]] bool Waiting() const { return !source.IsDone() && !confirming; }
  void Finish(T value) {
    auto keep = source;  // completing resumes the caller, which may drop this flow
    keep.TrySetResult(std::move(value));
  }
};

namespace {

using Http = ZunboConstants::Http;
using engine::Json;

// Cooldowns are keyed per application: type "Coin" in package "a.b" gives "Coin_a.b".
std::string CooldownKey(const std::string& type) { return type + "_" + AppIdentity::PackageId(); }

/// Hands "data"."adsCountdown" of a confirmed answer to the profile's cooldown table. Missing
/// members are logged; an unreadable table is logged too and does not undo the confirmation.
void ApplyCooldowns(const Json& envelope) {
  const auto data = envelope.find("data");
  if (data == envelope.end() || !data->is_object()) {
    engine::Log::Error(ZunboAdsBase::kDataMissing);
    return;
  }
  const auto countdown = data->find("adsCountdown");
  if (countdown == data->end() || !countdown->is_object()) {
    engine::Log::Error(ZunboAdsBase::kAdsCountdownMissing);
    return;
  }
  ZunboUser* user = ZunboLoginSupport::User();
  if (!user) return;
  try {
    user->adCooldownHelper.AssignData(*countdown);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("adsCountdown cannot be read: ") + e.what());
  }
}

/// Tells the server which rewarded placement is about to play; true on a transport success (an
/// answer that refuses still lets the ad play).
engine::Task<bool> AnnouncePlacementAsync(Json body) {
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::typeAds, "PUT", body.dump(),
                                                                   Http::DefaultTimeout);
  co_return record.IsSuccess();
}

/// The envelope of an answer that confirms the reward; nothing for a failed request or a refusal.
/// An answer that is not JSON throws.
std::optional<Json> ConfirmingEnvelope(const WebRequest& record) {
  if (!record.IsSuccess()) return std::nullopt;
  // A throw here leaves the polling loop in ConfirmRewardAsync, so a malformed answer is not
  // retried, unlike a failed request or a refusal.
  Json envelope = Json::parse(record.text);
  if (!JsonResponse::Succeeded(envelope)) return std::nullopt;
  return envelope;
}

/// Polls the server for the reward the network granted, on the confirmation schedule. An error
/// on the way (an answer that is not JSON, the session ending) ends the flow with a failure.
engine::Task<> ConfirmRewardAsync(std::function<void(ZunboResutlAds)> finish, bool readCooldowns, bool refreshMoney) {
  ZunboResutlAds result = ZunboResutlAds::CreateResultFail();
  try {
    const engine::CancellationToken session = ZunboLoginSupport::SessionToken();
    // Each wait precedes its request and the waits add up: with entries 1 and 2, the second
    // request leaves 3 after the start, plus the time the first one took.
    for (const double wait : ZunboAdsBase::kRewardConfirmDelays) {
      auto delay = engine::DelayRealtime(wait, session);
      co_await delay;
      const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::Reward, "GET", "", Http::DefaultTimeout);
      if (const std::optional<Json> envelope = ConfirmingEnvelope(record)) {
        result = ZunboResutlAds::CreateResultSuccess();
        if (readCooldowns) ApplyCooldowns(*envelope);
        break;
      }
      engine::Log::Info(ZunboAdsBase::kNoRewardRetrying);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Reward confirmation failed: ") + e.what());
    result = ZunboResutlAds::CreateResultFail();
  }
  // The caller stays suspended until this refresh ends. Its failure is only logged, because the
  // reward is already confirmed.
  if (result.isSuccess && refreshMoney) {
    if (ZunboUser* user = ZunboLoginSupport::User()) {
      try {
        (void)co_await user->GetMoneyAsync();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("Money refresh after a reward failed: ") + e.what());
      }
    }
  }
  // Success, an exhausted schedule and a caught error all arrive here, since the caller waits
  // until finish runs.
  finish(std::move(result));
}

/// Reports a shown interstitial with its cooldown key and reads the cooldowns back; the ad was
/// shown whatever the answer, so this never fails the flow.
engine::Task<> ConfirmInterstitialAsync(std::string body, std::function<void()> finish) {
  // An empty body means the show named no cooldown type; nothing is sent and the flow still
  // finishes.
  if (!body.empty()) {
    try {
      const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::Interstitial, "PUT", body,
                                                                       Http::DefaultTimeout);
      if (record.IsSuccess()) {
        const Json envelope = Json::parse(record.text);
        if (JsonResponse::Succeeded(envelope)) ApplyCooldowns(envelope);
      }
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Interstitial report failed: ") + e.what());
    }
  }
  finish();
}

/// "isSuccess" true, "statusCode" 200 and "data"."close" 1: the server asks the app to close.
bool AsksToClose(const Json& envelope) {
  if (!JsonResponse::Succeeded(envelope)) return false;
  const auto status = envelope.find("statusCode");
  // Compared as a double, so 200 and 200.0 both pass, while the string "200" does not.
  if (status == envelope.end() || !status->is_number() || status->get<double>() != 200) return false;
  const auto data = envelope.find("data");
  if (data == envelope.end() || !data->is_object()) return false;
  const auto close = data->find("close");
  return close != data->end() && close->is_number() && close->get<double>() == 1;
}

// Takes its strings by value: the routine is detached, so it can outlive the locals of Track.
engine::Task<> SendTrackingAsync(std::string path, std::string body, bool readClose) {
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(path, "POST", body, Http::DefaultTimeout);
  if (!readClose || !record.IsSuccess()) co_return;
  // With exceptions off, text that is not JSON gives a discarded value instead of throwing out of
  // this detached routine.
  if (AsksToClose(Json::parse(record.text, nullptr, false))) {
    engine::Log::Info("Ad click report: the server asks the application to close");
    engine::Application::Quit();
  }
}

void Track(const char* path, const std::string& adName, const std::string& uuid, bool readClose) {
  const ZunboUser* user = ZunboLoginSupport::User();
  if (!user) {
    engine::Log::Info(std::string("Ad tracking ") + path + " not sent: no profile yet");
    return;
  }
  Json body = Json::object();
  body["adsType"] = adName;
  body["userId"] = user->Id();
  body["adsID"] = user->adsId;
  body["gamePackage"] = AppIdentity::PackageId();
  body["uuid"] = uuid;
  SendTrackingAsync(path, body.dump(), readClose).Forget();
}

}  // namespace

// Opens one show and returns the task its caller awaits. Both hooks hold the flow by shared
// pointer, so a running confirmation can still finish it after the slot has moved on to a newer
// show.
template <class T>
engine::Task<T> ZunboAdsBase::OpenFlow(FlowPtr<T>& slot, std::function<void()>& onAdSuccess,
                                       std::function<void()>& onAdFailed, T failure,
                                       std::function<void(Finish<T>)> confirm, const std::function<void()>& show) {
  auto flow = std::make_shared<Flow<T>>();
  // The slot is replaced before the earlier flow is finished: a caller that resumes and shows
  // again must find this flow as its predecessor.
  const auto previous = std::exchange(slot, flow);
  onAdSuccess = [flow, confirm = std::move(confirm)] {
    if (!flow->Waiting()) return;
    // Set before the confirmation starts, so a repeated success report cannot start a second one.
    flow->confirming = true;
    const auto run = confirm;  // a hook may be replaced while it runs
    run([flow](T result) { flow->Finish(std::move(result)); });
  };
  onAdFailed = [flow, failure] {
    if (flow->Waiting()) flow->Finish(failure);
  };
  // The earlier caller resumes here and may show again, which then supersedes this flow.
  if (previous && previous->Waiting()) {
    engine::Log::Info("A newer ad show replaces one still waiting; the earlier one ends unshown");
    previous->Finish(failure);
  }
  // Show B replaces waiting A; if A's caller resumes and opens C, C fails B before control returns
  // here. B is then no longer waiting, and only C's ad starts.
  if (flow->Waiting()) show();
  // The source keeps its result, so the task is valid even when show() already failed the flow
  // synchronously.
  return flow->source.GetTask();
}

void ZunboAdsBase::CallHook(const std::function<void()>& hook) {
  if (!hook) return;
  // The hook may resume a caller that shows again, and OpenFlow then assigns a new function to
  // this same member. The copy keeps the running closure alive.
  const auto copy = hook;
  copy();
}

engine::Task<> ZunboAdsBase::Init() { co_return; }

engine::Task<ZunboResutlAds> ZunboAdsBase::ShowVideoRewardAsync(RewardAdsPosition position, std::string rewardAdCDType,
                                                                std::string placement) {
  auto flow = ShowRewardAdsAsync(position, std::move(rewardAdCDType), std::move(placement));
  co_return co_await flow;
}

engine::Task<bool> ZunboAdsBase::ShowInterstitialAdAsync(std::string placement, std::string intersitialAdCDType) {
  auto flow = ShowInterstitialAdAync(std::move(placement), std::move(intersitialAdCDType));
  co_return co_await flow;
}

engine::Task<ZunboResutlAds> ZunboAdsBase::ShowRewardAdsAsync(RewardAdsPosition position, std::string rewardAdCDType,
                                                              std::string placement) {
  // Taken before the first await, because the component may be destroyed during the request; the
  // check afterwards then needs only this local token.
  const engine::CancellationToken alive = GetCancellationTokenOnDestroy();
  Json body = Json::object();
  body["typeAds"] = static_cast<int>(position);
  body["typeAdsCountdown"] = CooldownKey(rewardAdCDType);
  auto announced = AnnouncePlacementAsync(std::move(body));
  if (!co_await announced || alive.IsCancellationRequested()) co_return ZunboResutlAds::CreateResultFail();

  const bool refreshMoney = position == RewardAdsPosition::Shop;
  // The show callback may hold placement by reference because OpenFlow calls it before returning
  // and does not keep it.
  auto outcome = OpenFlow<ZunboResutlAds>(
      _rewardedFlow, RewardedOnAdSuccess, RewardedOnAdFailed, ZunboResutlAds::CreateResultFail(),
      [refreshMoney](Finish<ZunboResutlAds> finish) {
        ConfirmRewardAsync(std::move(finish), true, refreshMoney).Forget();
      },
      [this, &placement] { ShowRewardAds(placement); });
  // No member is used after this await, so the flow may be ended from OnDestroy.
  co_return co_await outcome;
}

// Unlike the rewarded video, this sends no cooldown key, reads no cooldowns back and refreshes the
// money for every position.
engine::Task<ZunboResutlAds> ZunboAdsBase::ShowRewardInterstitialAsync(RewardAdsPosition adsPosition) {
  const engine::CancellationToken alive = GetCancellationTokenOnDestroy();
  auto announced = AnnouncePlacementAsync(Json{{"typeAds", static_cast<int>(adsPosition)}});
  if (!co_await announced || alive.IsCancellationRequested()) co_return ZunboResutlAds::CreateResultFail();

  auto outcome = OpenFlow<ZunboResutlAds>(
      _rewardedIntersitialFlow, RewardedIntersitialOnAdSuccess, RewardedIntersitialOnAdFailed,
      ZunboResutlAds::CreateResultFail(),
      [](Finish<ZunboResutlAds> finish) { ConfirmRewardAsync(std::move(finish), false, true).Forget(); },
      [this] { ShowRewardIntersitialAds(); });
  co_return co_await outcome;
}

// Makes no announcement, so the flow opens without waiting for the server. The result is true once
// the success hook has run, even if the report then fails.
engine::Task<bool> ZunboAdsBase::ShowInterstitialAdAync(std::string placement, std::string intersitialAdCDType) {
  std::string body;
  if (!intersitialAdCDType.empty()) body = Json{{"typeAdsCountdown", CooldownKey(intersitialAdCDType)}}.dump();

  auto outcome = OpenFlow<bool>(
      _interstitialFlow, InterstitialOnAdSuccess, InterstitialOnAdFailed, false,
      [body](Finish<bool> finish) {
        ConfirmInterstitialAsync(body, [finish = std::move(finish)] { finish(true); }).Forget();
      },
      [this, &placement] { ShowInterstitialAd(placement); });
  co_return co_await outcome;
}

// This version has no ad to play. Calling the failure hook ends the flow just opened, so the
// caller gets false instead of waiting.
void ZunboAdsBase::ShowInterstitialAd(const std::string& placement) {
  engine::Log::Info("No interstitial to show for \"" + placement + "\"");
  CallHook(InterstitialOnAdFailed);
}

void ZunboAdsBase::ShowRewardAds(const std::string& placement) {
  engine::Log::Info("No rewarded video to show for \"" + placement + "\"");
  CallHook(RewardedOnAdFailed);
}

void ZunboAdsBase::ShowRewardIntersitialAds() {
  engine::Log::Info("No rewarded interstitial to show");
  CallHook(RewardedIntersitialOnAdFailed);
}

void ZunboAdsBase::RequestTrackingAdTypeClick(const std::string& adName, const std::string& uuid) {
  // Only the click report passes true, so only its answer can close the application.
  Track(Http::adTrackingClick, adName, uuid, true);
}

void ZunboAdsBase::RequestTrackingAdShowSuccess(const std::string& adName, const std::string& uuid) {
  Track(Http::adTrackingShow, adName, uuid, false);
}

void ZunboAdsBase::RequestTrackingAdCompleteSuccess(const std::string& adName, const std::string& uuid) {
  Track(Http::adTrackingComplete, adName, uuid, false);
}

void ZunboAdsBase::OnApplicationFocus(bool focus) {
  if (!focus || !ZunboLoginSupport::IsLoggeds()) return;
  const auto now = static_cast<float>(engine::Time::GameTime());
  // A gap exactly equal to the interval still skips the reload.
  if (now - lastLoadTime <= kFocusReloadInterval) return;
  // Stored before the load starts, so a load that fails also holds back the next one for the
  // interval.
  lastLoadTime = now;
  ZunboLoginSupport::LoadUser().Forget();
}

// Leaves the facade and empties all three slots before finishing anything, because each Finish can
// resume a caller that shows again. That caller must not reach this adapter through the facade or
// meet an old flow in a slot.
void ZunboAdsBase::OnDestroy() {
  if (&ZunboSupport::zunboAds() == this) ZunboSupport::SetZunboAds(nullptr);
  auto rewarded = std::exchange(_rewardedFlow, nullptr);
  auto rewardedIntersitial = std::exchange(_rewardedIntersitialFlow, nullptr);
  auto interstitial = std::exchange(_interstitialFlow, nullptr);
  // A flow already confirming is skipped here; its detached confirmation holds the flow and
  // delivers the real outcome.
  if (rewarded && rewarded->Waiting()) rewarded->Finish(ZunboResutlAds::CreateResultFail());
  if (rewardedIntersitial && rewardedIntersitial->Waiting()) {
    rewardedIntersitial->Finish(ZunboResutlAds::CreateResultFail());
  }
  if (interstitial && interstitial->Waiting()) interstitial->Finish(false);
}

}  // namespace zunbo
