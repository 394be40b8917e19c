#pragma once
// The enemy bot of one battle: counters, sensors and spawn actions that its state graph calls.
#include <limits>
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/team.h"
#include "game/model/binding_status.h"

namespace game {

class Army;
class HomeManager;

/// Made by `BotManager` for each battle from the template of the stage's bot level; lives until
/// the battle stops. The template's state graph (an `engine::StateGraphOwner` on the same object)
/// decides when to send what by calling the operations below. Tier 1, 2 and 3 are `armyID[0]`,
/// `armyID[1]` and `armyID[2]`; a missing tier is made up from tier-1 units (two or three).
/// Every wait of the spawn actions is tied to the node's lifetime: destroying the node cancels
/// them, so nothing is spawned after the battle stopped.
class BotNode : public engine::Component {
 public:
  /// Game seconds between two units of one spawn action.
  static constexpr double kSpawnInterval = 1.0;

  /// Enemy age of the stage.
  int age = 0;
  /// Nominal number of enemy units of the stage.
  int count = 0;
  /// The stage's enemy unit types, tier 1 first.
  std::vector<int> armyID;
  /// Enemy units that died since the node was made.
  int countEnemyDie = 0;
  /// Player units that died since the node was made.
  int countCharacterDie = 0;
  /// Game seconds since the node was made, advanced every physics step.
  float time = 0;
  /// Enemy units spawned since the node was made.
  int countSpanEnemy = 0;
  /// Player units spawned since the node was made.
  int countSpanCharacter = 0;
  /// Strength factor applied to the attack and HP of every unit the node spawns.
  float percentMap = 1.0f;
  /// The enemy base, found among the node's parents at creation.
  engine::WeakRef<HomeManager> homeManager;

  /// Number of the stage's unit types.
  [[nodiscard]] int countEnemyUsing() const { return static_cast<int>(armyID.size()); }

  // --- sensors ---
  /// Does nothing (a state graph's idle action).
  void Pass() {}
  /// The player's current meat.
  [[nodiscard]] int CurMeat() const;
  /// Live enemy units.
  [[nodiscard]] int CountEnemy() const;
  /// Live player units.
  [[nodiscard]] int CountCharacter() const;
  /// Live player units of the 1st, 2nd, 3rd unit type of the player's age (0 for a missing type).
  [[nodiscard]] int CountCharacter1() const;
  [[nodiscard]] int CountCharacter2() const;
  [[nodiscard]] int CountCharacter3() const;
  /// Live enemy units of the 1st, 2nd, 3rd unit type of the bot's `age` (0 for a missing type).
  [[nodiscard]] int CountEnemy1() const;
  [[nodiscard]] int CountEnemy2() const;
  [[nodiscard]] int CountEnemy3() const;
  /// Enemy tier points: `CountEnemy1` + 2 x `CountEnemy2` + 3 x `CountEnemy3`.
  [[nodiscard]] int CountTotalEnemy() const;
  /// Player tier points: `CountCharacter1` + 2 x `CountCharacter2` + 3 x `CountCharacter3`.
  [[nodiscard]] int CountTotalCharacter() const;
  /// Meat price of the first unlock record (the cheapest unit of the player's age); 0 without one.
  [[nodiscard]] int GetMinFoodAge() const;
  /// The player's economic strength 0..3: meat plus army worth, in units of the cheapest price.
  [[nodiscard]] int GetStatusMeat() const;
  /// Current HP of the player's base (0 without one).
  [[nodiscard]] int HomeHPCharacter() const;
  /// Current HP of the enemy base (0 without one).
  [[nodiscard]] int HomeHPEnemy() const;
  /// Smallest x-y distance from the enemy base's centre to a live player unit's view; the largest
  /// float when there is none.
  [[nodiscard]] float CheckDistance() const;

  // --- actions ---
  /// Makes one enemy unit of the type, attack and HP scaled by `percentMap`, and adds it to
  /// `ArmyVM`. Nothing (logged) for an unknown type; nothing once the node is being destroyed.
  void SpawnEnemy(int enemyID);
  /// `amount` tier-1 units, one per second.
  [[nodiscard]] engine::Task<> SpawEnemy1(int amount);
  /// `amount` tier-2 units, one per second (two tier-1 units a second apart for a missing tier).
  [[nodiscard]] engine::Task<> SpawEnemy2(int amount);
  /// `amount` tier-3 units, one per second (three tier-1 units a second apart for a missing tier).
  [[nodiscard]] engine::Task<> SpawEnemy3(int amount);
  /// Random tiers worth `amount` points, one tier a second; with `max` >= 1 the enemy's live tier
  /// points are kept at or below `max`. The tier spawns it starts run on their own.
  [[nodiscard]] engine::Task<> RandomSpawn(int amount, int max);

  /// `ArmyVM` callback: counts spawns and deaths of both sides.
  void CountCharacter(const std::shared_ptr<Army>& army, BindingStatus status);

 protected:
  /// Finds the enemy base and binds the counters to `ArmyVM`.
  void Awake() override;
  /// Advances `time`.
  void FixedUpdate() override;
  /// Unbinds the counters.
  void OnDestroy() override;

 private:
  /// Live units of `team` whose type is `typeId`.
  [[nodiscard]] static int CountLive(Team team, int typeId);
  /// The k-th (0-based) unit type of `age` in table order, or 0.
  [[nodiscard]] static int TypeOfAge(int age, int k);
  /// Starts a tier-1 spawn of one unit and lets it run on.
  void StartTierOne();
  /// Waits one spawn interval of game time, cancelled with the node.
  [[nodiscard]] engine::Task<> WaitInterval();
  /// Spawns tier `tier` (1-based) once, or makes it up from `tier` tier-1 units a second apart.
  [[nodiscard]] engine::Task<> SpawnTierOnce(int tier);

  bool _bound = false;
};

}  // namespace game
