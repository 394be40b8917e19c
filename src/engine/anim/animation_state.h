#pragma once
// Plays animations of one SkeletonData on numbered tracks. Update advances every track's entry,
// raising its timed events exactly when the track time crosses them (several events or passes
// in one long update each fire, in order) and its completion at the end of each pass; Apply
// writes the resulting pose into a Skeleton.
//
// Callbacks run inside Update. A callback may clear tracks or set new animations; the entry it
// replaced stops raising callbacks at once, and a new entry starts at time 0 and first advances
// on the next Update.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/base/delegate_list.h"

namespace engine {

class AnimationState {
 private:
  /// The entries by track, the first few held in the state itself (a figure plays on one or two
  /// tracks, and every frame's update reads them), all of them on the heap once there are more.
  class TrackList {
   public:
    using Entry = std::shared_ptr<TrackEntry>;
    TrackList() = default;
    TrackList(TrackList&& other) noexcept
        : size_(std::exchange(other.size_, 0)), inline_(std::move(other.inline_)), heap_(std::move(other.heap_)) {
      other.clear();
    }
    TrackList(const TrackList&) = delete;
    TrackList& operator=(const TrackList&) = delete;
    TrackList& operator=(TrackList&&) = delete;
    ~TrackList() = default;

    [[nodiscard]] std::size_t size() const { return size_; }
    Entry& operator[](std::size_t i) { return data()[i]; }
    const Entry& operator[](std::size_t i) const { return data()[i]; }
    Entry* begin() { return data(); }
    Entry* end() { return data() + size_; }
    /// Grows to `n` tracks, the new ones empty.
    void resize(std::size_t n) {
      if (n <= size_) return;
      if (n > kInline && heap_.empty()) {
        heap_.resize(n);
        for (std::size_t i = 0; i < size_; ++i) heap_[i] = std::move(inline_[i]);
      } else if (n > kInline) {
        heap_.resize(n);
      }
      size_ = n;
    }
    void clear() {
      for (Entry& e : inline_) e.reset();
      heap_.clear();
      size_ = 0;
    }

   private:
    static constexpr std::size_t kInline = 2;
    // The entries move to the heap when the list grows past the inline ones and come back only
    // when it is cleared, so the size alone tells where they are (the frame's update reads the
    // size and the inline entries, nothing further).
    Entry* data() { return size_ > kInline ? heap_.data() : inline_.data(); }
    [[nodiscard]] const Entry* data() const { return size_ > kInline ? heap_.data() : inline_.data(); }
    std::size_t size_ = 0;
    std::array<Entry, kInline> inline_;
    std::vector<Entry> heap_;
  };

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
