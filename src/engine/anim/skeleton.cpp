/*
 * Keeps what a figure currently shows: one attachment name per slot, the skin that dresses them,
 * and the poses per track. The attachment list runs parallel to the data's slot list, so an index
 * from FindSlot is valid in both. Missing data is replaced by an empty SkeletonData, which lets
 * the other methods use it unchecked.
 */
#include "engine/anim/skeleton.h"

#include "engine/base/log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {
  // Must come before the setup call, which loops over this list's size.
  attachments_.resize(data_->Slots().size());
  SetSlotsToSetupPose();
}

bool Skeleton::SetSkin(const std::string& name) {
  if (name.empty()) {
    // Attachments already shown stay until the slots are set up again.
    skin_.clear();
    return true;
  }
  const SkeletonData::Skin* skin = data_->FindSkin(name);
  if (!skin) {
    Log::Error("Skeleton " + data_->Name() + ": no skin named " + name);
    return false;
  }
  skin_ = name;
  const auto& slots = data_->Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (attachments_[i].empty()) continue;
    // A slot the skin does not mention keeps what it shows.
    if (auto it = skin->find(slots[i].name); it != skin->end()) attachments_[i] = it->second;
  }
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() { pose_.clear(); }

void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < attachments_.size(); ++i) attachments_[i] = SetupAttachment(i);
}

std::string Skeleton::SetupAttachment(std::size_t slot) const {
  const auto& data = data_->Slots()[slot];
  // A slot empty in the setup pose stays empty, even if the skin has an attachment for it.
  if (data.setupAttachment.empty()) return {};
  if (const SkeletonData::Skin* skin = skin_.empty() ? nullptr : data_->FindSkin(skin_))
    if (auto it = skin->find(data.name); it != skin->end()) return it->second;
  return data.setupAttachment;
}

std::string Skeleton::GetAttachment(const std::string& slot) const {
  const int i = data_->FindSlot(slot);
  return i < 0 ? std::string() : attachments_[static_cast<std::size_t>(i)];
}

void Skeleton::SetAttachment(const std::string& slot, std::string attachment) {
  const int i = data_->FindSlot(slot);
  if (i >= 0) attachments_[static_cast<std::size_t>(i)] = std::move(attachment);
}

void Skeleton::ClearAttachments() {
  for (auto& a : attachments_) a.clear();
}

void Skeleton::SetTrackPose(std::size_t track, TrackPose pose) {
  // Setting track 2 on an empty list makes three poses, with 0 and 1 blank.
  if (pose_.size() <= track) pose_.resize(track + 1);
  pose_[track] = std::move(pose);
}

}  // namespace engine
