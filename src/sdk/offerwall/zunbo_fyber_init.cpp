#include "sdk/offerwall/zunbo_fyber_init.h"

#include <utility>

#include "engine/async/task_awaiters.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {
namespace {

ZunboFyberInit*& Live() {
  static ZunboFyberInit* live = nullptr;
  return live;
}

std::shared_ptr<platform::IFyberOfferWallService>& InstalledService() {
  static std::shared_ptr<platform::IFyberOfferWallService> service;
  return service;
}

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

std::shared_ptr<platform::IFyberOfferWallService> ZunboFyberInit::Service() {
  auto& service = InstalledService();
  if (!service) service = std::make_shared<platform::SimulatedFyberOfferWallService>();
  return service;
}

void ZunboFyberInit::UseService(std::shared_ptr<platform::IFyberOfferWallService> service) {
  InstalledService() = std::move(service);
}

void ZunboFyberInit::SetInitializer(std::function<void()> initializer) { Initializer() = std::move(initializer); }

void ZunboFyberInit::Awake() {
  if (Live() && Live() != this) {
    duplicate_ = true;
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  if (!gameObject()->Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ZunboFyberInit::OnDestroy() {
  if (duplicate_) return;
  if (subscribed_) SubscribeServiceEvents(*subscribed_, false);
  subscribed_.reset();
  if (Live() == this) Live() = nullptr;
}

void ZunboFyberInit::Init() {
  if (const auto& initializer = Initializer()) {
    initializer();
    return;
  }
  if (duplicate_) return;
  if (init_task_.Valid() && !init_task_.IsDone()) return;  // already waiting for the login
  init_task_ = InitAsync();
}

engine::Task<> ZunboFyberInit::InitAsync() {
  IsPrepared = false;
  const auto token = GetCancellationTokenOnDestroy();
  try {
    while (!ZunboSupport::IsLoggeds()) co_await engine::DelayRealtime(kLoginPollSeconds, token);
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the wrapper went away while waiting
  }
  const ZunboUser* user = ZunboSupport::GetUser();
  if (!user || !user->fyber) co_return;
  Connect();
  IsPrepared = true;
}

void ZunboFyberInit::Connect() {
  const ZunboUser& user = *ZunboSupport::GetUser();
  auto service = Service();
  if (subscribed_ && subscribed_ != service) SubscribeServiceEvents(*subscribed_, false);
  SubscribeServiceEvents(*service, true);
  subscribed_ = service;
  service->SetUserId(user.adsId);
  service->Start(user.fyber->appId);
}

void ZunboFyberInit::SubscribeServiceEvents(platform::IFyberOfferWallService& service, bool add) {
  // Each handler is removed first, so starting again never doubles it.
  auto toggle = [add](auto& list, auto handler) {
    list -= handler;
    if (add) list += handler;
  };
  using Placement = engine::Delegate<void(const std::string&)>;
  toggle(service.OnShow, Placement(this, &ZunboFyberInit::HandleShow));
  toggle(service.OnClose, Placement(this, &ZunboFyberInit::HandleClose));
  toggle(service.OnShowFailure,
         engine::Delegate<void(const std::string&, const std::string&)>(this, &ZunboFyberInit::HandleShowFailure));
}

void ZunboFyberInit::HandleShow(const std::string&) {
  engine::Log::Info("OfferWall Shown");
  Fire(OnOfwShownEvent);
}

void ZunboFyberInit::HandleClose(const std::string&) {
  engine::Log::Info("OfferWall Closed");
  Fire(OnOfwClosedEvent);
}

void ZunboFyberInit::HandleShowFailure(const std::string&, const std::string& error) {
  engine::Log::Error("OfferWall Failed to Show");
  if (!error.empty()) engine::Log::Error("Fyber: " + error);
  Fire(OnOfwFailedToShowEvent);
}

}  // namespace zunbo
