#pragma once
// An animated figure in the game world (a unit's body). Drawn by the SkeletonRenderer on the
// same object.
#include "engine/anim/skeleton_component.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
 public:
  using SkeletonComponent::SkeletonComponent;
};

}  // namespace engine
