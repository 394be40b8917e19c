#pragma once
// Sends a scripted wave for one base at every battle start.
#include <any>
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class HomeManager;
struct WaveEnemies;

/// On a base's object. At `OnStartGame` it plays `waveEnemies`: for each entry it waits the entry's
/// `duration`, then sends its `count` units (unscaled, the base's team) 0.1 s apart. The wave stops
/// at `OnStopGame`, like the bot, so no unit joins a finished battle.
class BotSpawnEnemies : public engine::Component {
 public:
  /// Seconds between two units of one entry.
  static constexpr double kUnitInterval = 0.1;

  /// The base on the same object; the units take its team.
  engine::WeakRef<HomeManager> homeManager;
  /// The wave to play; null or empty sends nothing.
  std::shared_ptr<const WaveEnemies> waveEnemies;

  /// Bus handler: starts the wave.
  void OnStartGame(const std::any& obj);
  /// Bus handler: stops the wave.
  void OnStopGame(const std::any& obj);
  /// Starts the wave (replacing a running one).
  void Spawn();
  /// The wave's routine.
  engine::Routine SpawnEnemy() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Coroutine _routine;
};

}  // namespace game
