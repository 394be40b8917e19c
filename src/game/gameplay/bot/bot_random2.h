#pragma once
// Random waves on a timer.
#include "game/gameplay/bot/bot_random_waves.h"

namespace game {

/// Sends a wave (one unit a second), pauses `time` seconds and sends the next.
class BotRandom2 : public BotRandomWaves {
 public:
  /// Seconds between two units of a wave.
  static constexpr double kUnitInterval = 1.0;

  /// Pause after each wave, in seconds of game time.
  float time = 5.0f;

  /// Starts a run of `count` units.
  void OnStart() override;
  /// Stops the run.
  void OnEnd() override;
  engine::Routine SpamWave(int least, int most) override;
};

}  // namespace game
