#pragma once
// The common part of the random-wave strategies: waves of random size and random unit type until
// the run's count is spent or the battle stops.
#include <memory>
#include <vector>

#include "engine/async/routine.h"
#include "game/gameplay/bot/bot_controller.h"

namespace game {

/// Runs waves on the global routine runner (`Yielder`): the first `kOpeningWaves` waves have
/// `beingMin`..`beingMax` units, later ones `min`..`max` (both ends included). Before every wave
/// and every unit it checks `GameManager::isPlayGame` and ends when the battle is not running.
class BotRandomWaves : public BotController {
 public:
  /// Waves drawn from the opening size range.
  static constexpr int kOpeningWaves = 6;

  ~BotRandomWaves() override;

  /// Unit types to choose from, with equal chance.
  std::vector<int> botids;
  /// Size range of each opening wave.
  int beingMin = 1;
  int beingMax = 1;
  /// Size range of every later wave.
  int min = 1;
  int max = 1;

  /// Units still to send in this run.
  [[nodiscard]] int Count() const { return _count; }
  /// Waves completed in this run.
  [[nodiscard]] int Wave() const { return _wave; }
  /// Whether the spawn routine is running.
  [[nodiscard]] bool IsRunning() const { return _routine.Running(); }

  /// Routine: waves until `_count` is spent or the battle stops.
  engine::Routine Spawn();
  /// Routine: one wave of `least` to `most` - 1 units.
  virtual engine::Routine SpamWave(int least, int most) = 0;

 protected:
  /// Resets the run and starts `Spawn` on the global runner.
  void StartRun();
  /// Stops the spawn routine.
  void StopRun();
  /// Draws a wave size from `least` to `most` - 1, cut to the units left, and takes it off `_count`.
  int DrawWaveSize(int least, int most);
  /// A unit type drawn from `botids` (0 when it is empty).
  [[nodiscard]] int PickType() const;
  /// `GameManager::isPlayGame` (false without a game manager).
  [[nodiscard]] static bool IsPlaying();

  int _count = 0;
  int _wave = 0;
  engine::Coroutine _routine;
  /// True while the current run goes on; false once it is stopped. Wait conditions check it
  /// before touching the asset, because the routine runner may still test a stopped routine's
  /// condition (after the asset itself is gone).
  std::shared_ptr<bool> _live = std::make_shared<bool>(false);
};

}  // namespace game
