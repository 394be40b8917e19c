#pragma once
// The base of the bot strategy assets: a stage's count, age, reward and strength factor.

namespace game {

/// A bot strategy asset. A game that uses one calls `OnStart()` at battle start and `OnEnd()` at
/// battle stop (see `BotRandomRunner`). Not copyable: running strategies hold their own routine.
class BotController {
 public:
  BotController() = default;
  BotController(const BotController&) = delete;
  BotController& operator=(const BotController&) = delete;
  virtual ~BotController() = default;

  /// Units the strategy sends in one run.
  int count = 0;
  /// The enemy age it plays.
  int age = 0;
  /// The coin reward of its stage (content; not used by the strategy itself).
  int reward = 0;
  /// Strength factor applied to the attack and HP of every unit it sends.
  float percentMap = 1.0f;

  /// Starts a run.
  virtual void OnStart() = 0;
  /// Ends the run.
  virtual void OnEnd() = 0;

  /// Makes one enemy unit of the type, attack and HP scaled by this asset's `percentMap`.
  void SpawnEnemy(int armyID) const;
};

}  // namespace game
