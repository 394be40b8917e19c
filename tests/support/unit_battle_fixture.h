#pragma once
// A small battlefield for unit tests: the two real bases (player's at x = -8, enemy's at x = +8),
// the pool, the "UI" object and the unit templates, on the manual clock.
#include <memory>

#include "engine/core/vector.h"
#include "game/common/team.h"
#include "support/engine_fixture.h"

namespace engine {
class GameObject;
}

namespace game {
class Army;
class ArmyView;
class Home;
class HomeManager;
}  // namespace game

namespace support {

class UnitBattleTest : public EngineTest {
 protected:
  /// x of the two bases; their layers' centres sit 0.2 above them.
  static constexpr float kPlayerBaseX = -8;
  static constexpr float kEnemyBaseX = 8;

  UnitBattleTest();
  ~UnitBattleTest() override;

  /// A unit of the table row `armyID` for `team`, adjusted by `tune` before it joins `ArmyVM`; its
  /// base spawns the view, which is then placed at `position`.
  template <class Tune>
  std::shared_ptr<game::Army> Spawn(int armyID, game::Team team, engine::Vector3 position, Tune tune) {
    auto army = MakeArmy(armyID, team);
    tune(*army);
    return Add(army, position);
  }
  std::shared_ptr<game::Army> Spawn(int armyID, game::Team team, engine::Vector3 position) {
    return Spawn(armyID, team, position, [](game::Army&) {});
  }

  /// The view showing the model, or null.
  [[nodiscard]] static game::ArmyView* ViewOf(const std::shared_ptr<game::Army>& army);
  /// The base model of a side.
  [[nodiscard]] std::shared_ptr<game::Home> Base(game::Team team) const;
  [[nodiscard]] game::HomeManager* BaseManager(game::Team team) const;
  /// World position of the centre of a side's base layer.
  [[nodiscard]] engine::Vector3 BaseCenter(game::Team team) const;
  /// Runs frames until `steps` physics steps have run.
  void FixedSteps(int steps);
  /// Stops a unit's own behaviour (graph and movement) so a test can drive its skill by hand.
  static void Puppet(game::ArmyView* view);

  engine::GameObject* uiRoot = nullptr;
  engine::GameObject* poolObject = nullptr;

 private:
  static std::shared_ptr<game::Army> MakeArmy(int armyID, game::Team team);
  static std::shared_ptr<game::Army> Add(const std::shared_ptr<game::Army>& army, engine::Vector3 position);

  game::HomeManager* player_ = nullptr;
  game::HomeManager* enemy_ = nullptr;
};

}  // namespace support
