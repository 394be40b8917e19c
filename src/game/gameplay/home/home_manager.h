#pragma once
// A base of the battlefield: its model, HP text and bar, building picture, and the views of its
// side's units.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "game/common/team.h"
#include "game/model/binding_status.h"

namespace engine {
class Prefab;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Army;
class ArmyView;
class Home;
class HomeLayer;

/// One per side. At start-up it makes the `Home` model (HP from the tables, the player's upgrades
/// and research, or the stage's enemy age), shows the layer of its age, spawns a pooled view for
/// every unit of its team added to `ArmyVM` and returns it when the unit dies. At `OnEndGame` it
/// clears the field and rebuilds itself at full HP.
class HomeManager : public engine::Component {
 public:
  explicit HomeManager(Team side = Team::Character) : team(side) {}

  /// The side of this base.
  Team team;
  /// Shows the current HP, abbreviated.
  engine::WeakRef<engine::Text> txtHp;
  /// Current HP / `maxHP`, on a 0..1 bar.
  engine::WeakRef<engine::Slider> hpSlider;
  /// One building template per age; element age - 1 is used for an age.
  std::vector<const engine::Prefab*> homeLayers;
  /// The views of this side's live units.
  std::vector<engine::WeakRef<ArmyView>> armyViews;
  /// The base model (made at start-up).
  std::shared_ptr<Home> home;
  /// The layer shown now.
  engine::WeakRef<HomeLayer> homeLayer;
  /// The HP after the last set-up; denominator of the bar.
  int maxHP = 0;

  /// The point units aim for when they target this base; null before the first layer exists.
  [[nodiscard]] engine::Transform* center() const;

  /// Bus handler: clears this side's views and the pools, rebuilds at full HP.
  void OnEndGame(const std::any& obj);
  /// `ArmyVM` callback: spawns or returns the views of this side's units.
  void OnBind(std::shared_ptr<Army> army, BindingStatus status);
  /// Spawns, dresses and places a pooled view for the unit.
  void AddArmy(const std::shared_ptr<Army>& army);
  /// Returns the unit's view to the pool; nothing when it is not among `armyViews`.
  void DestroyArmy(std::shared_ptr<Army> army);
  /// Where a new unit of this side is placed: the layer's spawn x, a random y between its start
  /// and end points (both included), z 0.
  [[nodiscard]] engine::Vector3 GetRandomPos() const;

  /// Subscribes the player's base to age, base-HP upgrade and research, then sets it up once.
  void SetUpCharacter();
  /// HP and layer of the player's base; the argument is the changed value, not used.
  void SetUpBaseCharacter(int i);
  /// Subscribes the enemy base to the map level, then sets it up once.
  void SetUpEnemy();
  /// HP and layer of the enemy base for the current stage; the argument is not used.
  void SetUpBaseEnememy(int levelMap);
  /// Refreshes the HP text and bar.
  void OnChangeHP(int hp) const;
  /// Hit feedback: the layer's flash.
  void OnBehurt(const std::shared_ptr<Army>& army) const;

 protected:
  /// Registers `OnEndGame`.
  void Awake() override;
  /// Makes the model, sets the base up and binds to the view models.
  void Start() override;
  void OnDestroy() override;

 private:
  /// Sets HP, the bar's denominator and the layer of `age`.
  void ApplySetUp(int hp, int age);
  bool _subscribed = false;
};

}  // namespace game
