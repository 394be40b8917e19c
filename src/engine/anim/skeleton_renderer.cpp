/*
 * Keeps at least one material in the list, whatever callers pass, because GetMaterial() reads
 * materials_.front() unchecked.
 */
#include "engine/anim/skeleton_renderer.h"

#include <algorithm>

namespace engine {

// The clamp comes before the cast, since -1 as a size_t would be huge.
SkeletonRenderer::SkeletonRenderer(int materialSlots)
    : materials_(static_cast<std::size_t>(std::max(1, materialSlots)), Material::Default) {}

void SkeletonRenderer::SetMaterials(std::vector<Material> materials) {
  materials_ = std::move(materials);
  if (materials_.empty()) materials_.push_back(Material::Default);
}

void SkeletonRenderer::SetMaterial(Material material) { std::fill(materials_.begin(), materials_.end(), material); }

}  // namespace engine
