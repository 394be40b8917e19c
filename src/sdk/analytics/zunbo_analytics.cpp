/*
 * Sends analytics events straight to the service when it is ready and queues them through
 * ZunboFireBaseInit otherwise. Readiness is tested anew for each event. The typed LogEvent
 * overloads meet in LogOne, each passing the tag that tells a reader of the queue which type the
 * std::any holds.
 */
#include "sdk/analytics/zunbo_analytics.h"

#include <charconv>

#include "engine/base/log.h"
#include "sdk/analytics/zunbo_fire_base_init.h"

namespace zunbo {
namespace {

// The service when it is ready for events, else null.
platform::IAnalyticsService* ReadyService() {
  // A missing init object, an unset flag and an empty m_App all give null, and the caller then
  // queues the event.
  ZunboFireBaseInit* init = ZunboFireBaseInit::Instance();
  return init && init->IsFirebaseInitialized ? init->m_App.get() : nullptr;
}

// V has to be exactly the type that the tag names, as std::any_cast does not convert: an int
// stored under Long could not be read as std::int64_t.
template <class V>
void LogOne(const std::string& name, const std::string& parameterName, V value, EventParamType type) {
  if (auto* service = ReadyService()) {
    service->LogEvent(name, {platform::AnalyticsParameter{parameterName, std::move(value)}});
  } else {
    ZunboFireBaseInit::Enqueue(FirebaseEventData{name, parameterName, std::move(value), type});
  }
}

std::string ShortestText(double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // the buffer cannot run out. to_chars writes no terminating zero, hence the string is built from
  // the range.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

void ZunboAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) const {
  LogOne(name, parameterName, parameterValue, EventParamType::String);
}

void ZunboAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) const {
  LogOne(name, parameterName, parameterValue, EventParamType::Double);
}

void ZunboAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              std::int64_t parameterValue) const {
  LogOne(name, parameterName, parameterValue, EventParamType::Long);
}

void ZunboAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              std::int32_t parameterValue) const {
  LogOne(name, parameterName, parameterValue, EventParamType::Int);
}

void ZunboAnalytics::LogEvent(const std::string& name) const {
  if (auto* service = ReadyService()) service->LogEvent(name, {});
  else ZunboFireBaseInit::Enqueue(FirebaseEventData{name, "", std::any(), EventParamType::None});
}

// Queued under None like an event without parameters; only the std::any, which holds the vector
// here, tells the two apart.
void ZunboAnalytics::LogEvent(const std::string& name,
                              const std::vector<platform::AnalyticsParameter>& parameters) const {
  if (auto* service = ReadyService()) service->LogEvent(name, parameters);
  else ZunboFireBaseInit::Enqueue(FirebaseEventData{name, "", parameters, EventParamType::None});
}

void ZunboAnalytics::LogEventAdRevenue(std::int64_t revenue, const std::string& currency,
                                       const std::string& ad_type) const {
  // Revenue arrives in millionths of the currency unit: 12500 becomes 0.0125, where an integer
  // division would give 0.
  const double value = static_cast<double>(revenue) / 1000000.0;
  LogEvent("ad_revenue",
           {platform::AnalyticsParameter{"value", value}, platform::AnalyticsParameter{"currency", currency},
            platform::AnalyticsParameter{"ad_platform", std::string("AdMob")},
            platform::AnalyticsParameter{"ad_type", ad_type}});
  // Written even when the event was only queued. ShortestText gives 0.0125 where std::to_string
  // would give 0.012500.
  engine::Log::Info("Logged ad revenue:" + std::to_string(revenue) + " === " + ShortestText(value) + " == " + currency +
                    " of " + ad_type);
}

}  // namespace zunbo
