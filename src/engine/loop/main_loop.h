#pragma once
// One frame of the engine, in order: scene load, Start, fixed steps (FixedUpdate then the
// routines and tasks waiting on the step), web transfers, Update, routines and tasks, tweens,
// LateUpdate, end-of-frame waits, deferred destruction, end-of-frame hooks.
#include <functional>

namespace engine {

class Clock;
class ManualClock;

class MainLoop {
 public:
  /// Runs one frame, reading real time from the current clock.
  static void Tick();
  /// Hooks the front end or a test adds to every frame's update phase (after Update).
  static int AddFrameHook(std::function<void()> hook);
  static void RemoveFrameHook(int id);
  /// Hooks run last in every frame, after deferred destruction: the place for work that gathers
  /// the frame's changes into one step (writing a save). Unlike frame hooks they belong to
  /// process-wide services and stay through Reset() until removed.
  static int AddEndOfFrameHook(std::function<void()> hook);
  static void RemoveEndOfFrameHook(int id);
  /// Fixed steps run in the last frame (for tests and benchmarks).
  [[nodiscard]] static int FixedStepsLastFrame();
  /// Tears everything down: objects, routines, waits, tweens, scenes, time, key state.
  static void Reset();
  /// Between frames: waits on the sockets of the web transfers in flight until none is left or
  /// `max_seconds` of real time (the steady clock, whatever the engine's clock) have passed. A
  /// transfer that ends resumes the wait-until waits it satisfies at once, so its answer reaches
  /// the awaiting work in the frame it arrived in. Returns whether no transfer is left in flight.
  static bool WaitOnTransfers(double max_seconds);
  /// A front end's idle time between frames on the real clock: WaitOnTransfers, then a sleep for
  /// what is left of `seconds`. A headless loop on the manual clock never idles.
  static void Idle(double seconds);
};

/// Drives the loop on a manual clock with a fixed frame step; exactly reproducible.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(double frame_seconds = 1.0 / 60.0);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  void RunFrames(int frames);
  /// Runs whole frames until at least `seconds` of real time have passed.
  void RunFor(double seconds);
  /// Runs frames until the predicate holds or the time limit (real seconds) passes; returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, double max_seconds);
  [[nodiscard]] ManualClock& clock();
  [[nodiscard]] double FrameSeconds() const { return frame_seconds_; }

 private:
  double frame_seconds_;
  ManualClock* clock_;
};

}  // namespace engine
