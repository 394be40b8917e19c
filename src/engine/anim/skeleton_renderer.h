#pragma once
// Draws the animated figure of its object (SkeletonAnimation or SkeletonGraphic on the same
// object) with one material per slot of the renderer. Swapping the materials to FlatWhite gives the
// hit flash; switching the component off (SetEnabled(false)) hides the figure.
#include <vector>

#include "engine/anim/skeleton_component.h"
#include "engine/core/component.h"
#include "engine/ui/material.h"

namespace engine {

class SkeletonRenderer : public Component {
 public:
  /// A renderer with `materialSlots` slots (at least one), all Default.
  explicit SkeletonRenderer(int materialSlots = 1);

  /// The material of every slot, in slot order.
  [[nodiscard]] const std::vector<Material>& Materials() const { return materials_; }
  /// Replaces the materials; an empty list leaves one Default slot.
  void SetMaterials(std::vector<Material> materials);
  /// The first slot's material.
  [[nodiscard]] Material GetMaterial() const { return materials_.front(); }
  /// Gives every slot this material.
  void SetMaterial(Material material);

  /// The figure drawn: the skeleton component of this object, or null.
  [[nodiscard]] SkeletonComponent* Source() const { return GetComponent<SkeletonComponent>(); }
  /// Whether the front end draws it now: enabled, on an active object, with a figure.
  [[nodiscard]] bool IsVisible() const { return IsActiveAndEnabled() && Source() != nullptr; }

 private:
  std::vector<Material> materials_;
};

}  // namespace engine
