#include "engine/anim/animation_state.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {
// Frame deltas are floats; sums of them land a hair before or after an event's time. Within
// this margin a time counts as reached, so an event at 0.4 fires in the frame that gets there.
constexpr double kEpsilon = 1e-6;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {}

AnimationState::~AnimationState() {
  for (auto& entry : tracks_)
    if (entry) entry->active_ = false;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (track < 0) {
    Log::Error("Animation: track " + std::to_string(track) + " is negative; using track 0");
    track = 0;
  }
  std::shared_ptr<const SkeletonData::Animation> animation;
  if (const SkeletonData::Animation* found = data_->FindAnimation(name)) {
    animation = std::shared_ptr<const SkeletonData::Animation>(data_, found);  // keeps the data alive
  } else {
    Log::Error("Animation: skeleton " + data_->Name() + " has no animation named " + name);
    animation = std::make_shared<const SkeletonData::Animation>(SkeletonData::Animation{name, 0, {}});
  }
  const auto index = static_cast<std::size_t>(track);
  if (tracks_.size() <= index) tracks_.resize(index + 1);
  auto old = std::move(tracks_[index]);
  auto entry = std::make_shared<TrackEntry>(std::move(animation), track, loop);
  entry->born_ = updates_;
  tracks_[index] = entry;
  if (old) Retire(old);
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  auto old = std::move(tracks_[static_cast<std::size_t>(track)]);
  tracks_[static_cast<std::size_t>(track)] = nullptr;
  if (old) Retire(old);
}

void AnimationState::ClearTracks() {
  auto old = std::move(tracks_);
  tracks_.clear();
  for (auto& entry : old)
    if (entry) Retire(entry);
}

void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry) const {
  entry->active_ = false;
  entry->End.Invoke(entry.get());
  End.Invoke(entry.get());
}

bool AnimationState::IsCurrent(const std::shared_ptr<TrackEntry>& entry) const {
  return entry->active_ && static_cast<std::size_t>(entry->track_) < tracks_.size() &&
         tracks_[static_cast<std::size_t>(entry->track_)] == entry;
}

void AnimationState::Update(float delta) {
  const double scaled = static_cast<double>(delta) * time_scale_;
  if (!(scaled > 0)) return;
  // Entries set by callbacks during this update start with the next one.
  const std::uint64_t update = ++updates_;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    std::shared_ptr<TrackEntry> entry = tracks_[i];  // held while its callbacks run
    if (!entry || entry->born_ == update) continue;
    Advance(entry, scaled * entry->time_scale_);
  }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, double seconds) {
  if (!(seconds > 0)) return;
  TrackEntry& e = *entry;
  const double duration = e.animation_->duration;
  if (duration <= kEpsilon) {
    // An animation of (next to) no length ends as soon as it plays: once, or in every update when looping.
    if (e.IsComplete()) return;
    e.track_time_ += seconds;
    if (!FireEvents(entry, 0, 0)) return;
    e.pass_start_ = e.loop_;
    ++e.completed_;
    FireComplete(entry);
    return;
  }
  double remaining = seconds;
  while (remaining > 0) {
    if (e.IsComplete()) {  // a finished entry holds its last pose
      e.track_time_ += remaining;
      return;
    }
    const double room = duration - e.local_time_;
    if (remaining + kEpsilon < room) {
      const double from = e.local_time_;
      e.local_time_ += remaining;
      e.track_time_ += remaining;
      if (!FireEvents(entry, from, e.local_time_)) return;
      e.pass_start_ = false;
      return;
    }
    // This update reaches the end of the pass.
    const double from = e.local_time_;
    e.local_time_ = duration;
    e.track_time_ += room;
    remaining = std::max(0.0, remaining - room);
    if (!FireEvents(entry, from, duration)) return;
    ++e.completed_;
    if (e.loop_) {
      e.local_time_ = 0;
      e.pass_start_ = true;
    }
    if (!FireComplete(entry)) return;
    // A new pass that this update only just reached still owes the events at its time 0.
    if (e.loop_ && remaining <= 0) {
      if (!FireEvents(entry, 0, 0)) return;
      e.pass_start_ = false;
    }
  }
}

bool AnimationState::FireEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to) {
  TrackEntry& e = *entry;
  const bool inclusive = e.pass_start_;
  const auto animation = e.animation_;  // the events stay alive while callbacks run
  for (const SkeletonData::EventData& event : animation->events) {
    const double t = std::max(0.0, static_cast<double>(event.time));
    if (t > to + kEpsilon) break;
    if (inclusive ? t + kEpsilon < from : t <= from + kEpsilon) continue;
    e.Event.Invoke(entry.get(), event);
    Event.Invoke(entry.get(), event);
    if (!IsCurrent(entry)) return false;
  }
  return true;
}

bool AnimationState::FireComplete(const std::shared_ptr<TrackEntry>& entry) {
  entry->Complete.Invoke(entry.get());
  Complete.Invoke(entry.get());
  return IsCurrent(entry);
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Runs every frame: the poses are rewritten where they are, up to the last track playing.
  std::size_t used = tracks_.size();
  while (used > 0 && !tracks_[used - 1]) --used;
  skeleton.ResizeTrackPoses(used);
  static const std::string kNone;
  for (std::size_t i = 0; i < used; ++i) {
    if (const auto& entry = tracks_[i]) skeleton.SetTrackPoseAt(i, entry->AnimationName(), entry->AnimationTime());
    else skeleton.SetTrackPoseAt(i, kNone, 0);
  }
}

}  // namespace engine
