#pragma once
// The table of ad cooldowns sent by the server ("adsCountdown": cooldown key -> seconds left),
// counted down on the client by one every second of real time so that buttons can show a
// timer without asking again. A cooldown key is a cooldown type ("retryCD") + "_" + the
// package identifier. Main thread only; the table is not persisted.
#include <map>
#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/json.h"

namespace zunbo {

class AdCooldownHelper {
 public:
  AdCooldownHelper() = default;
  /// Cancels the countdown loop, which then ends without touching the table.
  ~AdCooldownHelper();
  AdCooldownHelper(const AdCooldownHelper&) = delete;  // the running loop refers to this table
  AdCooldownHelper& operator=(const AdCooldownHelper&) = delete;

  /// Cooldown key -> seconds left; above 0 counts down, 0 or less means available.
  std::map<std::string, int> coolDownData;
  /// The countdown loop, once one has been started.
  engine::Task<> updateTask;
  /// Cancels the current countdown loop.
  std::unique_ptr<engine::CancellationTokenSource> cancellationTokenSource;

  /// Sets each member of the object, in order, as an entry (member value read as an integer);
  /// entries the object does not name keep their values. Then, when no loop runs, starts one.
  /// A member that is not an integer stops the assignment there (earlier members stay set),
  /// starts no loop and throws std::invalid_argument; a value that is not an object throws too.
  void AssignData(const engine::Json& adCountDownInfo);
  /// Cancels the running loop, if any, and starts a new one.
  void StartCooldownUpdate();
  /// The loop: while some entry is above 0, wait one real second (ended early by `token`)
  /// and decrease every entry above 0 by one.
  engine::Task<> UpdateCooldownsAsync(engine::CancellationToken token);
  /// Seconds left for the key, or -1 when the key was never assigned.
  [[nodiscard]] int GetCooldown(const std::string& key) const;
  /// True while a countdown loop is running.
  [[nodiscard]] bool IsCounting() const;
};

}  // namespace zunbo
