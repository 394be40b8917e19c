#pragma once
// The battle view of one unit: its animated body, the hit-frame callback for its skill and the
// hit feedback (white flash, death effect).
#include <functional>
#include <memory>

#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/async/routine.h"
#include "game/gameplay/army/charactor_view.h"
#include "game/masterdata/army_model.h"
#include "game/model/army.h"

namespace engine {
class Prefab;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class SkillBase;

/// Shows a unit (`Army`). Handed out by `ArmyData::CreateArmyView` / `CreateArmyViewWithPool`,
/// which call `SetCharactor` with the unit type's row; the base then calls `SetUp(army)` and
/// dresses it for its side with `ChageCharactor()` or `ChangeEnemy()`.
class ArmyView : public CharactorView<Army> {
 public:
  ArmyView() = default;

  /// Name of the animation event that marks the hit frame.
  static constexpr const char* kAttackEvent = "attack";
  /// Real seconds the death effect stays before it goes back to the pool.
  static constexpr double kDeadEffectSeconds = 1.5;
  /// Scale of the death effect.
  static constexpr float kDeadEffectScale = 0.1f;
  /// Game seconds of each half of one flash blink (three blinks: 0.3 s in all).
  static constexpr double kFlashHalfBlink = 0.05;

  /// Takes the unit type's row: stores it and its `id`, drops the completion handler of a
  /// previous attack entry, starts the looping run animation and listens to animation events.
  void SetCharactor(const ArmyModel& model);
  /// Animation event handler: at an `"attack"` event fires the pending hit callback once.
  void HandleEvent(engine::TrackEntry* entry, const engine::SkeletonData::EventData& e);
  /// Sets the pending hit callback (replacing a pending one).
  void TriggerEventAttack(std::function<void()> callback);

  /// Clears all tracks and plays the idle animation on track 0.
  void PlayIdle(bool isLoop);
  /// Clears all tracks and plays the run animation on track 0.
  void PlayRun(bool isLoop);
  /// Clears all tracks and plays the attack animation on track 0; its completion plays idle.
  void PlayAttack(bool isLoop);
  /// Completion of an attack entry: `PlayIdle(true)`.
  void OnAnimationComplete(engine::TrackEntry* entry);

  /// Dresses the unit for the enemy side (skin `skinEnemyName`).
  void ChangeEnemy();
  /// Dresses the unit for the player's side (skin `skinName`).
  void ChageCharactor();

  /// Hit feedback: the view's own subscribers, the death effect on a killing hit, and a white
  /// flash run on the process-wide runner (it completes even if the view is pooled meanwhile).
  void OnBeHurt(std::shared_ptr<Army> army) override;
  /// Three white blinks of the body over 0.3 s of game time; a flash already running is not
  /// restarted.
  engine::Routine FlashDamage();

  /// The unit type shown (the `id` of its `ArmyModel`).
  int id = 0;
  /// The unit's skill.
  SkillBase* skill = nullptr;
  /// The unit's animated body.
  engine::SkeletonAnimation* skeletonAnimation = nullptr;
  /// Pooled death effect template; null for none.
  const engine::Prefab* effectDead = nullptr;
  /// The unit type's view row.
  ArmyModel armyModel;
  /// Pending hit callback of a skill, fired once at the next hit frame.
  std::function<void()> attackEvent;
  /// The entry of the last attack animation.
  std::shared_ptr<engine::TrackEntry> trackEntry;
  /// A hit flash is running.
  bool isEffect = false;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void PlayOnTrack(const std::string& animation, bool isLoop) const;
  void Dress(const std::string& skin) const;
  engine::Delegate<void(engine::TrackEntry*, const engine::SkeletonData::EventData&)> HandleEventHandler();
  engine::Delegate<void(engine::TrackEntry*)> CompleteHandler();
};

}  // namespace game
