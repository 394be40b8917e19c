#pragma once
// The posed instance of a SkeletonData: the skin in use, the attachment each slot shows now,
// and the animation pose last applied (animation name and time), which the front end draws.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/base/small_vector.h"

namespace engine {

class Skeleton {
 public:
  /// The pose of one animation track, as the front end needs it to draw the figure.
  struct TrackPose {
    std::string animation;
    float time = 0;  // seconds into the current pass
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  [[nodiscard]] const SkeletonData& Data() const { return *data_; }

  /// Uses the named skin: every slot that shows an attachment now takes the new skin's
  /// attachment for it (slots showing nothing stay empty until set up). An unknown name is
  /// logged and changes nothing; false then. An empty name drops the skin.
  bool SetSkin(const std::string& name);
  /// Name of the skin in use, empty for none.
  [[nodiscard]] const std::string& SkinName() const { return skin_; }

  /// Bones and slots back to the setup pose.
  void SetToSetupPose();
  /// Forgets the applied animation pose (the figure stands in its setup pose).
  void SetBonesToSetupPose();
  /// Every slot shows its setup attachment, as dressed by the current skin.
  void SetSlotsToSetupPose();

  /// The attachment a slot shows; empty for none or an unknown slot.
  [[nodiscard]] std::string GetAttachment(const std::string& slot) const;
  /// Shows an attachment in a slot (empty removes it). Unknown slots are ignored.
  void SetAttachment(const std::string& slot, std::string attachment);
  /// Removes the attachment of every slot.
  void ClearAttachments();

  /// Poses applied by the animation state, indexed by track; empty entries for idle tracks.
  [[nodiscard]] std::span<const TrackPose> Pose() const { return pose_.view(); }
  /// Written by AnimationState::Apply.
  void SetTrackPose(std::size_t track, TrackPose pose);
  /// Keeps the poses of the first `count` tracks (added ones empty) and drops the rest.
  void ResizeTrackPoses(std::size_t count) { pose_.resize(count); }
  /// Sets the pose of a track below the size the poses have, in place (no allocation when the
  /// animation name fits where the track's last one was).
  void SetTrackPoseAt(std::size_t track, const std::string& animation, float time) {
    TrackPose& pose = pose_[track];
    pose.animation = animation;
    pose.time = time;
  }

 private:
  // The attachment a slot shows in the setup pose under the current skin.
  [[nodiscard]] std::string SetupAttachment(std::size_t slot) const;

  // First, and the first track's held in place: rewritten every frame.
  SmallVector<TrackPose, 1> pose_;
  std::shared_ptr<const SkeletonData> data_;
  std::string skin_;
  std::vector<std::string> attachments_;  // by slot index
};

}  // namespace engine
