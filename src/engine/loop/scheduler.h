#pragma once
// The main loop's queue of suspended work (routines and tasks): each entry names what it
// waits for and is resumed on the main thread when that happens.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/cancellation.h"

namespace engine {

enum class WaitKind { NextFrame, FixedStep, EndOfFrame, GameSeconds, RealSeconds, Until };

struct ScheduledWait {
  WaitKind kind = WaitKind::NextFrame;
  double deadline = 0;              // for GameSeconds / RealSeconds
  std::function<bool()> predicate;  // for Until
  CancellationToken token;
  /// Called with true when the wait ended by cancellation.
  std::function<void(bool cancelled)> resume;
  std::int64_t frame = 0;   // frame the wait was registered in
  std::uint64_t order = 0;  // place in the order of registration: waits due together resume by it
  /// Held while the wait is registered: what `resume` works on, so it can name it by a plain
  /// pointer (no allocation for the callback).
  std::shared_ptr<void> keep;
  /// For Until: when set and true, the wait is due without asking the predicate (its owner has
  /// ended, the predicate may read what is freed).
  const bool* done = nullptr;
};

/// A wait with nothing to check but its frame (the next frame, fixed step or end of frame), as a
/// routine registers it: a third of the size of a `ScheduledWait`, so a pass over a thousand of
/// them reads little. `resume` is called with `keep.get()`.
struct PlainWait {
  using Resume = void (*)(void* target, bool cancelled);
  std::uint64_t order = 0;
  std::int64_t frame = 0;
  Resume resume = nullptr;
  std::shared_ptr<void> keep;
};

class Scheduler {
 public:
  /// Registers a wait. Deadlines are absolute: game time or real time since start-up. A wait
  /// for game seconds that cannot be cancelled waits in a heap by its deadline, untouched until
  /// it is due; it still resumes in its place among the frame's other waits.
  static void Add(ScheduledWait wait);
  /// Registers a plain wait of `kind` (NextFrame, FixedStep or EndOfFrame): `resume(keep.get(),
  /// cancelled)` is called in its place among the waits of its queue.
  static void AddPlain(WaitKind kind, PlainWait::Resume resume, std::shared_ptr<void> keep);
  static ScheduledWait Make(WaitKind kind, double seconds, std::function<void(bool)> resume,
                            CancellationToken token = {});
  /// Calls `callback` once `seconds` of unscaled time have gone by, at the end of the frame pass.
  /// Time is counted in the frames' unscaled deltas from the frame of the call, that frame
  /// included while its pass is still to come; deadlines live in a heap, so waiting calls cost
  /// nothing until due. Calls due in the same pass run in the order they were made; calls made
  /// by them wait for the next pass.
  static void CallAfterUnscaled(double seconds, std::function<void()> callback);
  /// Resumes the waits of a phase that are due; waits added meanwhile wait for the next pass.
  static void RunFixedStep();
  /// The frame's waits, then the due calls of `CallAfterUnscaled`.
  static void RunFrame();
  static void RunEndOfFrame();
  /// Checks the frame queue's wait-until waits again, outside the frame pass, and resumes those
  /// that hold (or were cancelled); other waits stay for their pass. The main loop calls it when
  /// a web transfer ends between frames, so the work awaiting its answer goes on at once.
  static void RunConditionWaits();
  [[nodiscard]] static std::size_t Count();
  /// Ends every wait as cancelled (its coroutine runs on to its end), then empties the queues.
  static void Clear();
};

}  // namespace engine
