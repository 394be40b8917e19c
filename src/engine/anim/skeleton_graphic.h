#pragma once
// An animated figure inside a UI canvas (a unit's portrait). It animates like SkeletonAnimation;
// the front end draws it in the canvas pass, in the place of its object's rect.
#include "engine/anim/skeleton_component.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {
 public:
  using SkeletonComponent::SkeletonComponent;
};

}  // namespace engine
