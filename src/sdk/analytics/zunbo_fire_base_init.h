#pragma once
// Starts the analytics service and retries every 3 seconds of real time until it is ready;
// lives on the persistent scene object "Zunbo Analytics". Events logged before readiness are
// queued here (or, before this component exists, in a start-up queue it adopts) and all of
// them are delivered in order once the service is ready.
#include <deque>
#include <memory>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "platform/analytics/i_analytics_service.h"
#include "sdk/analytics/firebase_event_data.h"

namespace zunbo {

class ZunboFireBaseInit : public engine::Component {
 public:
  /// Milliseconds between start attempts.
  static constexpr int DefaultAwaitDuration = 3000;
  /// Name of the persistent scene object.
  static constexpr const char* kObjectName = "Zunbo Analytics";

  /// The live component, or null.
  [[nodiscard]] static ZunboFireBaseInit* Instance();
  /// Creates the persistent "Zunbo Analytics" object with this component (start-up hook).
  static ZunboFireBaseInit* Create();
  /// Adds the start-up hook that creates the "Zunbo Analytics" object, unless one lives already,
  /// once the first scene has loaded.
  static void InstallStartupHook();

  /// The analytics service the SDK talks to; a SimulatedAnalyticsService until replaced.
  [[nodiscard]] static std::shared_ptr<platform::IAnalyticsService> Service();
  /// Replaces the service (before the component starts); null restores a fresh simulated one.
  static void UseService(std::shared_ptr<platform::IAnalyticsService> service);

  /// Appends to the queue of the live component, or to the start-up queue when none exists.
  static void Enqueue(FirebaseEventData eventData);
  /// Events waiting in the start-up queue (logged while no component existed).
  [[nodiscard]] static std::size_t PendingWithoutInstance();
  /// Drops the start-up queue (tests and tools).
  static void DiscardPendingEvents();

  /// The service's app once started; null before.
  std::shared_ptr<platform::IAnalyticsService> m_App;
  /// The service is ready for events.
  bool IsFirebaseInitialized = false;
  /// Events logged before readiness, oldest first.
  std::deque<FirebaseEventData> notProcessedEventNames;

  /// Appends to the queue.
  void AddNotProcessEvent(FirebaseEventData eventData);
  /// Delivers the oldest queued event through the matching ZunboAnalytics form.
  void LogNotProcessEvent();
  /// Delivers every queued event, oldest first.
  void LogAllNotProcessEvents();
  /// Repeats the start-up check until the service is ready (waits end when destroyed).
  engine::Task<> InitializeFirebase();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
  engine::Task<> init_task_;
};

}  // namespace zunbo
