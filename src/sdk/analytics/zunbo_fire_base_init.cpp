/*
 * Brings the analytics service up and holds logged events until it can take them. Start launches a
 * coroutine that repeats the dependency check until the service is available with a default app,
 * then drains the queue through ZunboAnalytics. Enqueue fills the live component's queue, or a
 * process-wide start-up queue when no component lives; Awake moves that queue into the component
 * and OnDestroy moves the leftovers back. The live pointer, the installed service and the start-up
 * queue are function-local statics, so they outlast any one component.
 */
#include "sdk/analytics/zunbo_fire_base_init.h"

#include <vector>

#include "engine/async/task_awaiters.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "platform/analytics/simulated_analytics_service.h"
#include "sdk/analytics/zunbo_analytics.h"

namespace zunbo {
namespace {

ZunboFireBaseInit*& Live() {
  static ZunboFireBaseInit* live = nullptr;
  return live;
}

std::shared_ptr<platform::IAnalyticsService>& InstalledService() {
  static std::shared_ptr<platform::IAnalyticsService> service;
  return service;
}

std::deque<FirebaseEventData>& StartupQueue() {
  static std::deque<FirebaseEventData> queue;
  return queue;
}

template <class T>
const T* ValueAs(const FirebaseEventData& e) {
  // The pointer form of any_cast gives null instead of throwing when the stored type is not
  // exactly T, so an int32 value tagged Long comes back as null.
  return std::any_cast<T>(&e.ParameterValue);
}

void Deliver(const FirebaseEventData& e) {
  const ZunboAnalytics analytics;
  switch (e.ParamType) {
    case EventParamType::Int:
      if (auto* v = ValueAs<std::int32_t>(e)) return analytics.LogEvent(e.Name, e.ParameterName, *v);
      break;
    case EventParamType::Long:
      if (auto* v = ValueAs<std::int64_t>(e)) return analytics.LogEvent(e.Name, e.ParameterName, *v);
      break;
    case EventParamType::Double:
      if (auto* v = ValueAs<double>(e)) return analytics.LogEvent(e.Name, e.ParameterName, *v);
      break;
    case EventParamType::String:
      if (auto* v = ValueAs<std::string>(e)) return analytics.LogEvent(e.Name, e.ParameterName, *v);
      break;
    case EventParamType::None:
      // Events with several parameters travel under None; the names sit inside the vector, so
      // ParameterName is not used.
      if (auto* v = ValueAs<std::vector<platform::AnalyticsParameter>>(e)) return analytics.LogEvent(e.Name, *v);
      break;
  }
  // A value that does not match its type, or no value: the name-only form.
  analytics.LogEvent(e.Name);
}

}  // namespace

ZunboFireBaseInit* ZunboFireBaseInit::Instance() { return Live(); }

ZunboFireBaseInit* ZunboFireBaseInit::Create() {
  auto* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<ZunboFireBaseInit>();
}

void ZunboFireBaseInit::InstallStartupHook() {
  engine::SceneManager::AddStartupHook([] {
    if (!Instance()) Create();
  });
}

std::shared_ptr<platform::IAnalyticsService> ZunboFireBaseInit::Service() {
  auto& service = InstalledService();
  // Made on demand, so a null given to UseService turns into a new simulated service at the next
  // call.
  if (!service) service = std::make_shared<platform::SimulatedAnalyticsService>();
  return service;
}

void ZunboFireBaseInit::UseService(std::shared_ptr<platform::IAnalyticsService> service) {
  InstalledService() = std::move(service);
}

void ZunboFireBaseInit::Enqueue(FirebaseEventData eventData) {
  if (ZunboFireBaseInit* live = Live()) live->AddNotProcessEvent(std::move(eventData));
  else StartupQueue().push_back(std::move(eventData));
}

std::size_t ZunboFireBaseInit::PendingWithoutInstance() { return StartupQueue().size(); }

void ZunboFireBaseInit::DiscardPendingEvents() { StartupQueue().clear(); }

void ZunboFireBaseInit::AddNotProcessEvent(FirebaseEventData eventData) {
  notProcessedEventNames.push_back(std::move(eventData));
}

void ZunboFireBaseInit::LogNotProcessEvent() {
  if (notProcessedEventNames.empty()) return;
  FirebaseEventData oldest = std::move(notProcessedEventNames.front());
  // Taken off the queue before delivery, so an event queued meanwhile goes behind the remaining
  // ones and this one is not delivered twice.
  notProcessedEventNames.pop_front();
  Deliver(oldest);
}

void ZunboFireBaseInit::LogAllNotProcessEvents() {
  // Delivering never queues again while the service is ready, so this ends.
  while (!notProcessedEventNames.empty() && IsFirebaseInitialized) LogNotProcessEvent();
}

engine::Task<> ZunboFireBaseInit::InitializeFirebase() {
  const auto life = LifeToken();
  const auto token = GetCancellationTokenOnDestroy();
  // Held for the whole loop: a later UseService does not change the service this start-up is
  // waiting for.
  const auto service = Service();
  while (!IsFirebaseInitialized) {
    const auto status = co_await service->CheckAndFixDependenciesAsync();
    // The check above takes no cancellation token, so the component may be gone when it resumes;
    // this must come before any member is touched.
    if (life.expired()) co_return;
    if (status != platform::AnalyticsDependencyStatus::Available) {
      IsFirebaseInitialized = false;
      engine::Log::Error("Firebase initialization failed: " + platform::ToString(status));
      co_await engine::DelayRealtime(DefaultAwaitDuration / 1000.0, token);
      continue;
    }
    // An available service without a default app still counts as not ready: m_App stays null and
    // the loop asks again after 3000 / 1000.0 = 3 seconds.
    m_App = service->HasDefaultApp() ? service : nullptr;
    IsFirebaseInitialized = m_App != nullptr;
    if (IsFirebaseInitialized) {
      engine::Log::Info("Firebase Initialized Successfully");
      // The flag must be true by now, because the drain loop stops at once while it is false.
      LogAllNotProcessEvents();
      co_return;
    }
    co_await engine::DelayRealtime(DefaultAwaitDuration / 1000.0, token);
  }
}

void ZunboFireBaseInit::Awake() {
  if (Live() && Live() != this) {
    // The mark keeps Start from running a second initialization; OnDestroy leaves the live pointer
    // alone because it is not this component.
    duplicate_ = true;
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  if (!gameObject()->Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
  auto& early = StartupQueue();
  while (!early.empty()) {
    notProcessedEventNames.push_back(std::move(early.front()));
    early.pop_front();
  }
}

void ZunboFireBaseInit::Start() {
  if (duplicate_) return;
  init_task_ = InitializeFirebase();
}

void ZunboFireBaseInit::OnDestroy() {
  if (Live() != this) return;
  Live() = nullptr;
  // Events still waiting go back to the start-up queue, so a later component delivers them.
  auto& early = StartupQueue();
  // Inserting at the front keeps the leftovers ahead of what the start-up queue holds: A, B put
  // before C gives A, B, C.
  early.insert(early.begin(), std::make_move_iterator(notProcessedEventNames.begin()),
               std::make_move_iterator(notProcessedEventNames.end()));
  notProcessedEventNames.clear();
}

}  // namespace zunbo
