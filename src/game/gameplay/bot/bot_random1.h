#pragma once
// Random waves that wait until the last wave has been killed.
#include <memory>

#include "game/gameplay/bot/bot_random_waves.h"
#include "game/model/binding_status.h"

namespace game {

class Army;

/// Sends a wave (one unit every 0.2 s), waits until as many enemy units have died as the wave
/// had, pauses 2 s and sends the next.
class BotRandom1 : public BotRandomWaves {
 public:
  /// Seconds between two units of a wave.
  static constexpr double kUnitInterval = 0.2;
  /// Seconds after a wave has been killed.
  static constexpr double kWavePause = 2.0;

  ~BotRandom1() override;

  /// Units of the current wave not yet killed.
  [[nodiscard]] int BotsInWave() const { return _botsInWave; }

  /// Binds `OnBind` to `ArmyVM` and starts a run of `count` units.
  void OnStart() override;
  /// Unbinds and stops the run.
  void OnEnd() override;
  engine::Routine SpamWave(int least, int most) override;
  /// `ArmyVM` callback: every death of an enemy unit, whoever sent it, counts off the wave.
  void OnBind(const std::shared_ptr<Army>& army, BindingStatus status);

 private:
  int _botsInWave = 0;
  bool _bound = false;
};

}  // namespace game
