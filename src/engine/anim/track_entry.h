#pragma once
// One animation playing on a track of an AnimationState: its time, loop flag, speed and the
// callbacks raised while it plays. Callers keep it by shared pointer, so an entry stays valid
// (and its callbacks can still be removed) after it has left its track.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/base/delegate_list.h"

namespace engine {

class AnimationState;

class TrackEntry {
  friend class AnimationState;

  // What every frame's update reads and writes comes first, next to the shared pointer's counts
  // in the same allocation; the callbacks, read only when something is raised, after it.
  std::shared_ptr<const SkeletonData::Animation> animation_;
  int track_;
  bool loop_;
  float time_scale_ = 1;
  double track_time_ = 0;
  double local_time_ = 0;
  int completed_ = 0;
  bool pass_start_ = true;  // at the very start of a pass: events at time 0 are still due
  bool active_ = true;
  std::uint64_t born_ = 0;  // the state's update count when the entry was made

 public:
  using EntryCallback = DelegateList<void(TrackEntry*)>;
  using EventCallback = DelegateList<void(TrackEntry*, const SkeletonData::EventData&)>;

  TrackEntry(std::shared_ptr<const SkeletonData::Animation> animation, int track, bool loop)
      : animation_(std::move(animation)), track_(track), loop_(loop) {}
  TrackEntry(const TrackEntry&) = delete;  // identity matters: handlers compare entries by address
  TrackEntry& operator=(const TrackEntry&) = delete;

  [[nodiscard]] const SkeletonData::Animation& Animation() const { return *animation_; }
  [[nodiscard]] const std::string& AnimationName() const { return animation_->name; }
  [[nodiscard]] int TrackIndex() const { return track_; }

  [[nodiscard]] bool Loop() const { return loop_; }
  /// Changing the flag takes effect at the end of the current pass.
  void SetLoop(bool loop) { loop_ = loop; }

  /// Speed of this entry relative to its state; negative values count as 0.
  [[nodiscard]] float TimeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

  /// Seconds of animation time since the entry started, all passes included.
  [[nodiscard]] float TrackTime() const { return static_cast<float>(track_time_); }
  /// Seconds into the current pass (the duration once a non-looping entry has ended).
  [[nodiscard]] float AnimationTime() const { return static_cast<float>(local_time_); }
  /// Passes completed so far.
  [[nodiscard]] int CompletedLoops() const { return completed_; }
  /// Whether a non-looping entry reached its end (it then holds its last pose).
  [[nodiscard]] bool IsComplete() const { return !loop_ && completed_ > 0; }
  /// Whether the entry is still on its track (not replaced or cleared).
  [[nodiscard]] bool IsActive() const { return active_; }

  /// Raised at the end of every pass: once for a non-looping entry, each loop for a looping one.
  EntryCallback Complete;
  /// Raised when the entry leaves its track (replaced or cleared).
  EntryCallback End;
  /// Raised for each timed event of the animation as the entry's time crosses it.
  EventCallback Event;
};

}  // namespace engine
