#pragma once
// The base of a unit's attack: played against a target until asked to stop.
#include <functional>
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace game {

class ArmyView;
class Charactor;

/// A unit's skill, on the same object as its `ArmyView`. Subclasses repeat attacks against
/// `target` until `Stop()` has been asked; every attack waits for the view's hit frame.
class SkillBase : public engine::Component {
 public:
  /// What became of the hit frame a shot waits for: it came (`raised`), or its callback is gone
  /// without being called (`dropped`: replaced by a later shot's, cleared when the view was
  /// disabled, or destroyed with the view), so it never will.
  struct HitFrame {
    bool raised = false;
    bool dropped = false;
  };

  SkillBase() = default;

  /// Starts attacking `target`. Here it only stores the target and returns no routine.
  virtual engine::Routine Play(std::shared_ptr<Charactor> target);
  /// Asks the attacks to stop. Here it returns no routine.
  virtual engine::Routine Stop();

  /// The unit's own view (found on the same object when not set).
  ArmyView* mySelf = nullptr;
  /// What the skill hits: an enemy unit or base; cleared when the attack loop ends on a stop.
  std::shared_ptr<Charactor> target;
  /// Declared for content; the skills never call it.
  std::function<void()> onStop;

 protected:
  void Awake() override;

  /// Sets the view's pending hit callback to raise a fresh flag and waits, frame by frame,
  /// until the flag is raised. A later callback replacing this one leaves it waiting forever.
  engine::Routine WaitForHitFrame() const;
  /// As WaitForHitFrame, but ends as soon as the hit frame can no longer come, recording which it
  /// was in `hit`. Shots run on the process-wide runner, which outlives units and battles: a shot
  /// whose hit frame never comes ends here instead of waiting (and being checked) forever.
  engine::Routine WaitForShotHitFrame(std::shared_ptr<HitFrame> hit) const;
  /// Plays the unit's attack sound (its `ArmyInfo.sound`).
  void PlayAttackSound() const;
  /// Hits the current target with the unit's model; nothing when there is no target or model.
  void HitTarget() const;
  /// The start both families share: stores the target and clears both stop flags.
  void BeginLoop(std::shared_ptr<Charactor> newTarget, bool& isStopSkill, bool& skillStop);
  /// The loop's stop check both families share: when a stop was requested, clears the target,
  /// marks the loop ended (`skillStop`) and yields true.
  [[nodiscard]] bool EndLoopIfStopped(bool isStopSkill, bool& skillStop);
  /// The stop both families share: raises `isStopSkill`, waits until the loop has set
  /// `skillStop`, then shows the run animation.
  engine::Routine StopLoop(bool& isStopSkill, const bool& skillStop) const;
  /// The unit's pause between attacks (`durationSkill`), 0 without a model.
  [[nodiscard]] float DurationSkill() const;
};

}  // namespace game
