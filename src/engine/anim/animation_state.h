#pragma once
// Plays animations of one SkeletonData on numbered tracks. Update advances every track's entry,
// raising its timed events exactly when the track time crosses them (several events or passes
// in one long update each fire, in order) and its completion at the end of each pass; Apply
// writes the resulting pose into a Skeleton.
//
// Callbacks run inside Update. A callback may clear tracks or set new animations; the entry it
// replaced stops raising callbacks at once, and a new entry starts at time 0 and first advances
// on the next Update.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/base/delegate_list.h"
#include "engine/base/small_vector.h"

namespace engine {

class AnimationState {
 private:
  /// The entries by track, the first few held in the state itself (a figure plays on one or two
  /// tracks, and every frame's update reads them).
  using TrackList = SmallVector<std::shared_ptr<TrackEntry>, 2>;

  // What every frame's update reads comes first, together in the object's first bytes.
  float time_scale_ = 1;
  std::uint64_t updates_ = 0;  // Update calls so far; an entry made during one waits for the next
  TrackList tracks_;

 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;  // entries point back at their state
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  [[nodiscard]] const SkeletonData& Data() const { return *data_; }

  /// Starts the named animation on a track at time 0, replacing what played there (whose End is
  /// raised). An unknown name is logged and plays an empty animation of no length. A negative
  /// track is logged and taken as track 0.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  /// The entry playing on a track, or null.
  [[nodiscard]] std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  /// Removes the entry of one track.
  void ClearTrack(int track);
  /// Removes the entries of every track.
  void ClearTracks();

  /// Advances every track by `delta` seconds times TimeScale(); nothing happens for 0.
  void Update(float delta);
  /// Writes each track's animation and time into the skeleton's pose.
  void Apply(Skeleton& skeleton) const;

  /// Speed of every track; negative values count as 0 (frozen).
  [[nodiscard]] float TimeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

  /// Raised for every entry's completion, after the entry's own Complete.
  TrackEntry::EntryCallback Complete;
  /// Raised when any entry leaves its track, after the entry's own End.
  TrackEntry::EntryCallback End;
  /// Raised for every entry's timed events, after the entry's own Event.
  TrackEntry::EventCallback Event;

 private:
  void Advance(const std::shared_ptr<TrackEntry>& entry, double seconds);
  // Raises the events of the entry's current pass in (from, to], or [from, to] at a pass start;
  // false when a callback took the entry off its track.
  bool FireEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to);
  bool FireComplete(const std::shared_ptr<TrackEntry>& entry);
  void Retire(const std::shared_ptr<TrackEntry>& entry) const;
  [[nodiscard]] bool IsCurrent(const std::shared_ptr<TrackEntry>& entry) const;

  std::shared_ptr<const SkeletonData> data_;
};

}  // namespace engine
