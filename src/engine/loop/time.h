#pragma once
// The loop's view of time: frame deltas (scaled and unscaled), time scale, fixed step,
// real time since start-up and frame count. Written only by the main loop.
#include <cstdint>

namespace engine {

class Clock;

class Time {
 public:
  /// Scaled seconds of the current frame.
  [[nodiscard]] static float DeltaTime() { return static_cast<float>(delta_); }
  [[nodiscard]] static float UnscaledDeltaTime() { return static_cast<float>(unscaled_delta_); }
  /// Unscaled seconds of the current frame in full precision (for deadlines summed over frames).
  [[nodiscard]] static double UnscaledDeltaSeconds() { return unscaled_delta_; }
  [[nodiscard]] static float TimeScale() { return static_cast<float>(scale_); }
  static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  /// Game time of one physics step.
  [[nodiscard]] static float FixedDeltaTime() { return static_cast<float>(kFixedStep); }
  /// Scaled seconds since start-up, advanced once a frame.
  [[nodiscard]] static double GameTime() { return game_time_; }
  /// Unscaled seconds since start-up, advanced once a frame.
  [[nodiscard]] static double UnscaledTime() { return unscaled_time_; }
  /// Real seconds since start-up read from the clock now.
  [[nodiscard]] static double RealtimeSinceStartup();
  /// Number of the current frame (the last one between frames); the first frame is 1.
  [[nodiscard]] static std::int64_t FrameCount() { return frame_count_; }

  static constexpr double kFixedStep = 0.02;
  /// Longest frame delta the game sees; a longer stall is cut so the physics does not spiral.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  // --- used by the main loop ---
  static void UseClock(Clock* clock);
  [[nodiscard]] static Clock* CurrentClock();
  static void ResetForTests();
  static void BeginFrame(double unscaled_delta);

 private:
  static inline double delta_ = 0, unscaled_delta_ = 0, scale_ = 1;
  static inline double game_time_ = 0, unscaled_time_ = 0;
  static inline std::int64_t frame_count_ = 0;
};

}  // namespace engine
