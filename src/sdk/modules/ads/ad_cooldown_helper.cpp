/*
 * Keeps a table of seconds left per key and counts it down in a coroutine. AssignData fills the
 * table and starts the loop if none is running; the loop ends once no entry is above 0, so a later
 * assignment has to start it again. Destruction and restart both stop a loop through its
 * cancellation token.
 */
#include "sdk/modules/ads/ad_cooldown_helper.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/async/task_awaiters.h"
#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {

AdCooldownHelper::~AdCooldownHelper() {
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

void AdCooldownHelper::AssignData(const engine::Json& adCountDownInfo) {
  if (!adCountDownInfo.is_object()) {
    throw std::invalid_argument("adsCountdown is not an object: " + adCountDownInfo.dump());
  }
  for (const auto& [key, value] : adCountDownInfo.items()) {
    auto seconds = JsonValueReader::ToInt(value);
    if (!seconds) {
      throw std::invalid_argument("adsCountdown member \"" + key + "\" is not an integer: " + value.dump());
    }
    coolDownData[key] = *seconds;
  }
  // A running loop picks up the new values at its next tick, so a fresh 30 may read 29 in less
  // than a second.
  if (!IsCounting()) StartCooldownUpdate();
}

void AdCooldownHelper::StartCooldownUpdate() {
  // Cancel before replacing the source; otherwise two loops would share the table and take two off
  // each second.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  updateTask = UpdateCooldownsAsync(cancellationTokenSource->Token());
}

engine::Task<> AdCooldownHelper::UpdateCooldownsAsync(engine::CancellationToken token) {
  // After a cancelled wait nothing of `this` is touched: the table may be gone by then.
  while (std::any_of(coolDownData.begin(), coolDownData.end(), [](const auto& e) { return e.second > 0; })) {
    try {
      co_await engine::DelayRealtime(1.0, token);
    } catch (const engine::OperationCanceledException&) {
      co_return;
    }
    if (token.IsCancellationRequested()) co_return;
    std::vector<std::string> keys;
    keys.reserve(coolDownData.size());
    for (const auto& entry : coolDownData) keys.push_back(entry.first);
    for (const auto& key : keys) {
      int& seconds = coolDownData[key];
      // Stops at 0: an entry of 2 goes to 1, then 0, and stays there.
      if (seconds > 0) --seconds;
    }
  }
}

int AdCooldownHelper::GetCooldown(const std::string& key) const {
  auto it = coolDownData.find(key);
  return it == coolDownData.end() ? -1 : it->second;
}

bool AdCooldownHelper::IsCounting() const { return updateTask.Valid() && !updateTask.IsDone(); }

}  // namespace zunbo
