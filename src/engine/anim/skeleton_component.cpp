#include "engine/anim/skeleton_component.h"

#include "engine/loop/time.h"

namespace engine {

SkeletonComponent::SkeletonComponent(std::shared_ptr<const SkeletonData> data) { SetSkeletonData(std::move(data)); }

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = data ? std::move(data) : std::make_shared<const SkeletonData>();
  // The old state goes first: it marks its entries inactive before the new one exists.
  state_.reset();
  skeleton_.emplace(data_);
  state_.emplace(data_);
}

void SkeletonComponent::Update() {
  const float delta = unscaled_time_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  state_->Update(delta * time_scale_);
  state_->Apply(*skeleton_);
}

}  // namespace engine
