#pragma once
// The common part of the animated-figure components: a Skeleton and its AnimationState built
// from one SkeletonData, advanced once a frame by the frame's game time (so a game-time scale of 2
// plays animations twice as fast and 0 freezes them), or by real time when asked.
#include <memory>
#include <optional>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/component.h"

namespace engine {

class SkeletonComponent : public Component {
 public:
  explicit SkeletonComponent(std::shared_ptr<const SkeletonData> data = nullptr);

  /// Rebuilds the skeleton and the animation state for other data (tracks and pose start afresh).
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  [[nodiscard]] const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return data_; }

  /// The posed figure (skin, attachments, pose).
  [[nodiscard]] engine::Skeleton* skeleton() const { return skeleton_ ? &*skeleton_ : nullptr; }
  /// The tracks playing on the figure.
  [[nodiscard]] engine::AnimationState* state() const { return state_ ? &*state_ : nullptr; }

  /// Speed of this figure on top of the game-time scale; negative values count as 0.
  [[nodiscard]] float TimeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

  /// Advance by real frame time instead of game time (figures that move while the game is paused).
  [[nodiscard]] bool UnscaledTime() const { return unscaled_time_; }
  void SetUnscaledTime(bool unscaled) { unscaled_time_ = unscaled; }

 protected:
  void Update() override;

 private:
  // Right after the component's common part, what the frame's update reads: a battle has one
  // figure per unit. The skeleton comes before the state, as its pose (the part rewritten every
  // frame) is its first field and the state's tracks are among its first, so the two sit in
  // fewer cache lines than the other way round. Both are held in the component itself, mutable
  // as the accessors hand out changeable ones.
  float time_scale_ = 1;
  bool unscaled_time_ = false;
  mutable std::optional<engine::Skeleton> skeleton_;
  mutable std::optional<engine::AnimationState> state_;
  std::shared_ptr<const SkeletonData> data_;
};

}  // namespace engine
