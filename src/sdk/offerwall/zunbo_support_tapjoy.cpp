/*
 * Shows the offerwall by turning service events into the result of one awaited task. A show first
 * installs static callbacks around a completion source, then creates a placement and requests its
 * content. Answers return through the Handle methods, which were put on the service in Connect;
 * they drop stale placements and fire the callbacks, and one of those completes the source. Two
 * further one-shot handlers sit on the service itself, and the ready one opens the content.
 * Callbacks, placement and one-shot handlers are static, so they are shared by whichever wrapper
 * is live.
 */
#include "sdk/offerwall/zunbo_support_tapjoy.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/io/resources.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/helper/service_slot.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

using platform::TapjoyPlacement;
using PlacementHandler = engine::Delegate<void(const TapjoyPlacement&)>;

// Returns a reference, so Awake and OnDestroy can write the slot as well as read it. A
// function-local static is set up on first use, whatever the order in which other statics start.
ZunboSupportTapjoy*& Live() {
  static ZunboSupportTapjoy* live = nullptr;
  return live;
}

using TapjoyService = ServiceSlot<platform::ITapjoyService, platform::SimulatedTapjoyService>;

// The prefab is static because its address is handed to the resource registry and must stay valid
// for the rest of the run. Its factory runs at each instantiation, not here.
const engine::Prefab& Template() {
  static const engine::Prefab prefab(ZunboSupportTapjoy::kTemplateResource, [](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create(ZunboSupportTapjoy::kTemplateResource, parent);
    root->AddComponent<ZunboSupportTapjoy>();
    return root;
  });
  return prefab;
}

// Looks the name up before registering, so the start-up hook and a direct CreateFromTemplate can
// both come here and only the first registers. The cast is needed because registration takes a
// non-const pointer, while Template() hands out a const reference.
engine::Prefab* RegisteredTemplate() {
  if (auto* found = engine::Resources::LoadPrefab(ZunboSupportTapjoy::kTemplateResource)) return found;
  engine::Resources::RegisterPrefab(ZunboSupportTapjoy::kTemplateResource, const_cast<engine::Prefab*>(&Template()));
  return engine::Resources::LoadPrefab(ZunboSupportTapjoy::kTemplateResource);
}

// Calls a copy: a callback may assign a new one to its own slot while it runs.
void Fire(const std::function<void()>& callback) {
  // An unassigned callback copies to an empty function and is skipped; calling it would throw.
  if (auto copy = callback) copy();
}
void Fire(const std::function<void(const std::string&)>& callback, const std::string& message) {
  if (auto copy = callback) copy(message);
}

// The one-shot handlers are told apart by these keys on one owner, so a new request replaces
// the handlers of an earlier one that never got its content.
const void* OneShotOwner() { return &ZunboSupportTapjoy::offerwallPlacement; }

// Events of a placement an earlier request created are stale: the show they belonged to has been
// replaced, and they must not end the current one.
bool IsStale(const TapjoyPlacement& placement) {
  // With no current placement nothing is stale. After a request for A is followed by one for B, an
  // event for A differs from the stored B and is dropped.
  return ZunboSupportTapjoy::offerwallPlacement && placement != *ZunboSupportTapjoy::offerwallPlacement;
}

// Works on whatever the two statics hold at the moment, so it has to run before they are given the
// handlers of a new request.
void DetachOneShotHandlers(platform::ITapjoyService& service) {
  service.OnContentReady -= ZunboSupportTapjoy::readyHandler;
  service.OnContentDismiss -= ZunboSupportTapjoy::dismissHandler;
}

}  // namespace

ZunboSupportTapjoy* ZunboSupportTapjoy::Instance() { return Live(); }

void ZunboSupportTapjoy::InstallStartupHook() {
  RegisteredTemplate();
  engine::SceneManager::AddStartupHook([] { CreateFromTemplate(); });
}

// The early return keeps a second call, such as the start-up hook after a direct call, from
// building another object.
ZunboSupportTapjoy* ZunboSupportTapjoy::CreateFromTemplate() {
  if (auto* live = Live()) return live;
  auto* root = RegisteredTemplate()->Instantiate();
  engine::GameObject::DontDestroyOnLoad(root);
  return root->GetComponent<ZunboSupportTapjoy>();
}

std::shared_ptr<platform::ITapjoyService> ZunboSupportTapjoy::Service() { return TapjoyService::Get(); }

void ZunboSupportTapjoy::UseService(std::shared_ptr<platform::ITapjoyService> service) {
  TapjoyService::Use(std::move(service));
}

// These members are static and outlive the wrapper, so values set by one test would still be in
// place in the next.
void ZunboSupportTapjoy::ResetCallbacks() {
  TapJopyOnConnectSuccess = {};
  TapJopyOnConnectWarning = {};
  TapJopyOnConnectFailed = {};
  TapJopyOnRequestSuccess = {};
  TapJopyOnRequestFailure = {};
  TapJopyOnContentReady = {};
  TapJopyOnContentShow = {};
  TapJopyOnContentDismiss = {};
  TapJopyOnNoContentAvailable = {};
  offerwallPlacement.reset();
  readyHandler = {};
  dismissHandler = {};
}

void ZunboSupportTapjoy::Awake() { TakeInstance(Live()); }

// A duplicate leaves at once, so its end neither clears the live slot nor completes a show.
void ZunboSupportTapjoy::OnDestroy() {
  if (duplicate_) return;
  // The handlers carry this object's address and must come off before it is gone, since the
  // service can outlive it.
  if (subscribed_) SubscribeServiceEvents(*subscribed_, false);
  subscribed_.reset();
  // A caller may still be suspended on the show; without a result it would never resume.
  if (pending_show_) pending_show_->TrySetResult(false);
  pending_show_.reset();
  if (Live() == this) Live() = nullptr;
}

// --- start-up ---

bool ZunboSupportTapjoy::HasSettings(const ZunboUser& user) const { return user.tapJoy.has_value(); }

// Reads user.tapJoy without checking it, so it may run only for a profile that HasSettings
// accepts.
void ZunboSupportTapjoy::Connect(const ZunboUser& user) {
  auto service = Service();
  // Handlers go on before the connection starts, so no answer can arrive unheard.
  if (subscribed_ && subscribed_ != service) SubscribeServiceEvents(*subscribed_, false);
  SubscribeServiceEvents(*service, true);
  subscribed_ = service;
  // The user id joins the ads id and the package: adsId "abc" in package "com.a" gives
  // "abc_com.a".
  service->Connect(user.tapJoy->key, {{kUserIdFlag, user.adsId + "_" + AppIdentity::PackageId()}});
  for (const auto segment : {platform::TapjoyUserSegment::VIP, platform::TapjoyUserSegment::Payer,
                             platform::TapjoyUserSegment::NonPayer, platform::TapjoyUserSegment::Unknown}) {
    service->SetUserSegment(segment);
  }
}

// The delegates are built anew on each call, so taking one off relies on equality by object and
// method, not on a stored copy. Adding and removing share this list, which keeps the two in step.
void ZunboSupportTapjoy::SubscribeServiceEvents(platform::ITapjoyService& service, bool add) {
  // Connecting again never doubles a handler.
  auto toggle = [add](auto& list, const auto& handler) { Resubscribe(list, handler, add); };
  using T = ZunboSupportTapjoy;
  toggle(service.OnConnectSuccess, engine::Delegate<void()>(this, &T::HandleConnectSuccess));
  toggle(service.OnConnectWarning, engine::Delegate<void(int, const std::string&)>(this, &T::HandleConnectWarning));
  toggle(service.OnConnectFailure, engine::Delegate<void(int, const std::string&)>(this, &T::HandleConnectFailure));
  toggle(service.OnRequestSuccess, PlacementHandler(this, &T::HandleRequestSuccess));
  toggle(service.OnRequestFailure,
         engine::Delegate<void(const TapjoyPlacement&, const std::string&)>(this, &T::HandleRequestFailure));
  toggle(service.OnContentReady, PlacementHandler(this, &T::HandleContentReady));
  toggle(service.OnContentShow, PlacementHandler(this, &T::HandleContentShow));
  toggle(service.OnContentDismiss, PlacementHandler(this, &T::HandleContentDismiss));
}

// --- service events ---

void ZunboSupportTapjoy::HandleConnectSuccess() { Fire(TapJopyOnConnectSuccess); }

void ZunboSupportTapjoy::HandleConnectWarning(int /*code*/, const std::string& message) {
  Fire(TapJopyOnConnectWarning, message);
}

void ZunboSupportTapjoy::HandleConnectFailure(int /*code*/, const std::string& message) {
  engine::Log::Error(message);
  Fire(TapJopyOnConnectFailed, message);
}

// Success means only that the request was answered, not that there is content. In the show flow
// the click is therefore reported first, and an empty answer then ends the show with false.
void ZunboSupportTapjoy::HandleRequestSuccess(const TapjoyPlacement& placement) {
  if (IsStale(placement)) return;
  engine::Log::Info("TapJopyOnRequestSuccess");
  Fire(TapJopyOnRequestSuccess);
  if (Service()->IsContentAvailable(placement)) {
    engine::Log::Info("Content available for " + placement.name);
  } else {
    engine::Log::Info("No content available for " + placement.name);
    Fire(TapJopyOnNoContentAvailable);
  }
}

void ZunboSupportTapjoy::HandleRequestFailure(const TapjoyPlacement& placement, const std::string& error) {
  // Logged ahead of the stale check, so the failure of a replaced request still leaves a trace
  // without ending the current show.
  engine::Log::Error("Tapjoy: the request for " + placement.name + " failed: " + error);
  if (IsStale(placement)) return;
  Fire(TapJopyOnRequestFailure);
}

void ZunboSupportTapjoy::HandleContentReady(const TapjoyPlacement& placement) {
  if (!IsStale(placement)) Fire(TapJopyOnContentReady);
}

void ZunboSupportTapjoy::HandleContentShow(const TapjoyPlacement& placement) {
  if (!IsStale(placement)) Fire(TapJopyOnContentShow);
}

void ZunboSupportTapjoy::HandleContentDismiss(const TapjoyPlacement& placement) {
  engine::Log::Info("TapJopyOnContentDismiss");
  if (IsStale(placement)) return;
  Fire(TapJopyOnContentDismiss);
}

// --- show ---

engine::Task<bool> ZunboSupportTapjoy::TapjoyShowOfferWallAsync() {
  if (!IsPrepared) {
    engine::Log::Info("Tapjoy is not prepared, require login again");
    co_return false;
  }
  // A show still waiting would never hear of its outcome once its hooks are replaced.
  if (pending_show_) pending_show_->TrySetResult(false);
  // The member and the callbacks below hold copies of this source, and all must reach the same
  // outcome. The member is not cleared when a show ends, so completing it later has to tolerate a
  // finished source, hence the Try form.
  engine::TaskCompletionSource<bool> done;
  pending_show_ = done;

  // Does not complete the show, and the server's answer is not awaited, so a slow report cannot
  // hold up the offerwall.
  TapJopyOnRequestSuccess = [] {
    ZunboHttpSupport::SendRequest(ZunboConstants::Http::tapjoyClick, "PUT", "", ZunboConstants::Http::DefaultTimeout)
        .Forget();
  };
  TapJopyOnRequestFailure = [done]() mutable { done.TrySetResult(false); };
  TapJopyOnNoContentAvailable = [done]() mutable { done.TrySetResult(false); };
  TapJopyOnContentDismiss = [done]() mutable { done.TrySetResult(true); };

  // Comes after the callbacks are set: when the service is not connected, this call fires the
  // failure callback before it returns, and the await below then yields false.
  TapjoyShowOfferWall();
  auto outcome = done.GetTask();
  const bool shown = co_await outcome;
  co_return shown;
}

void ZunboSupportTapjoy::TapjoyShowOfferWall() {
  auto service = Service();
  if (!service->IsConnected()) {
    engine::Log::Info("Tapjoy SDK must be connected before you can request content.");
    Fire(TapJopyOnRequestFailure);
    return;
  }
  engine::Log::Info("Requesting offerwall...");
  const TapjoyPlacement placement = service->CreatePlacement(kOfferwallPlacement);
  // Stored before the request goes out, so that events of the new placement pass the stale check.
  offerwallPlacement = placement;

  DetachOneShotHandlers(*service);
  // The handlers below are stored in the service's own event lists; a shared pointer in them would
  // make the service keep itself alive.
  const std::weak_ptr<platform::ITapjoyService> weak = service;
  readyHandler = PlacementHandler(OneShotOwner(), "readyHandler", [weak, placement](const TapjoyPlacement& ready) {
    if (ready != placement) return;
    auto live = weak.lock();
    if (!live) return;
    engine::Log::Info("Offerwall content is ready.");
    live->ShowContent(ready);
    // Taken off after use, so a second ready event for this placement does not open the content
    // again.
    live->OnContentReady -= readyHandler;
  });
  // Only logs and removes itself; the true result of the show comes from HandleContentDismiss.
  dismissHandler = PlacementHandler(OneShotOwner(), "dismissHandler", [weak, placement](const TapjoyPlacement& gone) {
    if (gone != placement) return;
    auto live = weak.lock();
    if (!live) return;
    engine::Log::Info("Offerwall has been dismissed.");
    live->OnContentDismiss -= dismissHandler;
  });
  // Both handlers go on before the request, so even an answer given during the call is heard.
  service->OnContentReady += readyHandler;
  service->OnContentDismiss += dismissHandler;
  service->RequestContent(placement);
}

}  // namespace zunbo
