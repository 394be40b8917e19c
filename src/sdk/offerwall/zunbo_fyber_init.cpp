/*
 * Keeps the one live Fyber wrapper and links it to the offerwall service. After the shared
 * start-up finds Fyber settings in the profile, Connect subscribes the handlers and starts the
 * service. From then on service events reach the handlers, which log them and fire the hooks set
 * by whoever shows the wall.
 */
#include "sdk/offerwall/zunbo_fyber_init.h"

#include <utility>

#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "sdk/modules/helper/service_slot.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {
namespace {

// Returned by reference so that Awake can let TakeInstance fill the slot and OnDestroy can clear
// it.
ZunboFyberInit*& Live() {
  static ZunboFyberInit* live = nullptr;
  return live;
}

using FyberService = ServiceSlot<platform::IFyberOfferWallService, platform::SimulatedFyberOfferWallService>;

std::function<void()>& Initializer() {
  static std::function<void()> initializer;
  return initializer;
}

// Calls a copy: a callback may assign a new one to its own slot while it runs.
void Fire(const std::function<void()>& callback) {
  if (auto copy = callback) copy();
}

}  // namespace

ZunboFyberInit& ZunboFyberInit::Instance() { return *Create(); }

ZunboFyberInit* ZunboFyberInit::Find() { return Live(); }

ZunboFyberInit* ZunboFyberInit::Create() {
  if (auto* live = Live()) return live;
  auto* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<ZunboFyberInit>();
}

void ZunboFyberInit::InstallStartupHook() {
  engine::SceneManager::AddStartupHook([] { Create(); });
}

std::shared_ptr<platform::IFyberOfferWallService> ZunboFyberInit::Service() { return FyberService::Get(); }

void ZunboFyberInit::UseService(std::shared_ptr<platform::IFyberOfferWallService> service) {
  FyberService::Use(std::move(service));
}

void ZunboFyberInit::SetInitializer(std::function<void()> initializer) { Initializer() = std::move(initializer); }

void ZunboFyberInit::Awake() { TakeInstance(Live()); }

void ZunboFyberInit::OnDestroy() {
  // A duplicate never took the live slot, so it leaves the slot and the subscriptions alone.
  if (duplicate_) return;
  if (subscribed_) SubscribeServiceEvents(*subscribed_, false);
  subscribed_.reset();
  if (Live() == this) Live() = nullptr;
}

void ZunboFyberInit::Init() {
  // An installed initializer replaces the whole start-up: the login wait and Connect do not run,
  // and IsPrepared is not changed here.
  if (const auto& initializer = Initializer()) {
    initializer();
    return;
  }
  OfferwallWrapper::Init();
}

bool ZunboFyberInit::HasSettings(const ZunboUser& user) const { return user.fyber.has_value(); }

void ZunboFyberInit::Connect(const ZunboUser& user) {
  auto service = Service();
  // If UseService put in another service since the last connect, the handlers come off the old one
  // first; otherwise its events would still reach this wrapper.
  if (subscribed_ && subscribed_ != service) SubscribeServiceEvents(*subscribed_, false);
  SubscribeServiceEvents(*service, true);
  subscribed_ = service;
  service->SetUserId(user.adsId);
  // Reading the settings without a check relies on HasSettings, which InitAsync asks just before
  // Connect.
  service->Start(user.fyber->appId);
}

void ZunboFyberInit::SubscribeServiceEvents(platform::IFyberOfferWallService& service, bool add) {
  // Starting again never doubles a handler.
  auto toggle = [add](auto& list, const auto& handler) { Resubscribe(list, handler, add); };
  using Placement = engine::Delegate<void(const std::string&)>;
  // Each delegate is built from the object and method, so one made later matches the one already
  // on the list and can be removed. A lambda would offer no such match.
  toggle(service.OnShow, Placement(this, &ZunboFyberInit::HandleShow));
  toggle(service.OnClose, Placement(this, &ZunboFyberInit::HandleClose));
  toggle(service.OnShowFailure,
         engine::Delegate<void(const std::string&, const std::string&)>(this, &ZunboFyberInit::HandleShowFailure));
}

void ZunboFyberInit::HandleShow(const std::string&) const {
  engine::Log::Info("OfferWall Shown");
  Fire(OnOfwShownEvent);
}

void ZunboFyberInit::HandleClose(const std::string&) const {
  engine::Log::Info("OfferWall Closed");
  Fire(OnOfwClosedEvent);
}

void ZunboFyberInit::HandleShowFailure(const std::string&, const std::string& error) const {
  engine::Log::Error("OfferWall Failed to Show");
  // The reason goes no further than the log, as the hook takes no arguments and tells its listener
  // only that the show failed.
  if (!error.empty()) engine::Log::Error("Fyber: " + error);
  Fire(OnOfwFailedToShowEvent);
}

}  // namespace zunbo
