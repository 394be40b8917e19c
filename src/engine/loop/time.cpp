/*
 * Advances game and unscaled time once per BeginFrame, while real time is read straight from the
 * current clock.
 */
#include "engine/loop/time.h"

#include <algorithm>

#include "engine/loop/clock.h"

namespace engine {
namespace {
RealClock& DefaultClock() {
  static RealClock clock;
  return clock;
}
Clock* g_clock = nullptr;
double g_origin = 0;
}  // namespace

void Time::UseClock(Clock* clock) {
  g_clock = clock;
  // Clocks share no zero, so real time restarts from the new clock's reading.
  g_origin = CurrentClock()->Now();
}

Clock* Time::CurrentClock() { return g_clock ? g_clock : &DefaultClock(); }

double Time::RealtimeSinceStartup() { return CurrentClock()->Now() - g_origin; }

void Time::ResetForTests() {
  delta_ = unscaled_delta_ = 0;
  scale_ = 1;
  game_time_ = unscaled_time_ = 0;
  frame_count_ = 0;
  g_origin = CurrentClock()->Now();
}

void Time::BeginFrame(double unscaled_delta) {
  ++frame_count_;
  // Clamped before scaling: at scale 2 a long stall moves game time by twice kMaxDelta.
  unscaled_delta_ = std::clamp(unscaled_delta, 0.0, kMaxDelta);
  delta_ = unscaled_delta_ * scale_;
  unscaled_time_ += unscaled_delta_;
  game_time_ += delta_;
}

}  // namespace engine
