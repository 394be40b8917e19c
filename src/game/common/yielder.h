#pragma once
// The process-wide runner of timed routines and the family of standard waits.
#include <functional>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

/// Owns every routine started through it, on an object named "Yielder" that outlives scene loads.
/// The waits are routines to be waited on: `co_yield Yielder::Get(1.5);`.
class Yielder : public engine::Component {
 public:
  /// The runner, made on first request (an object "Yielder" kept across scene loads).
  static Yielder* Instance();

  /// Starts the routine on the runner and returns its handle.
  static engine::Coroutine Run(engine::Routine routine);
  /// Stops the routine of the handle; an empty handle is ignored.
  static void Stop(const engine::Coroutine& handle);

  /// Ends after `seconds` of game time (scaled by the game speed).
  [[nodiscard]] static engine::Routine Get(double seconds);
  /// Ends after `frames` frames; at once when `frames` <= 0.
  [[nodiscard]] static engine::Routine GetFrames(int frames);
  /// Ends at the first check where the predicate holds; checked at once, then once a frame.
  [[nodiscard]] static engine::Routine WaitUntil(std::function<bool()> predicate);
  /// Ends at the first check where the predicate fails; checked at once, then once a frame.
  [[nodiscard]] static engine::Routine WaitWhile(std::function<bool()> predicate);
  /// Ends once real time since start-up reaches the start time + `seconds`, tested at once and
  /// then once a frame, independent of the game speed.
  [[nodiscard]] static engine::Routine WaitForRealSeconds(double seconds);
  /// Ends at the end of the current frame, after drawing.
  [[nodiscard]] static engine::Routine WaitForEndOfFrame();

 private:
  static inline engine::WeakRef<Yielder> instance;
};

}  // namespace game
