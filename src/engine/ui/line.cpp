/*
 * Stores a line's two end points, guarding against other indexes, and converts them to world space
 * on request.
 */
#include "engine/ui/line.h"

#include "engine/core/game_object.h"

namespace engine {

Vector3 Line::GetPosition(int index) const {
  return index == 0 || index == 1 ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

void Line::SetPosition(int index, Vector3 position) {
  if (index == 0 || index == 1) positions_[static_cast<std::size_t>(index)] = position;
}

void Line::SetPositions(Vector3 start, Vector3 end) { positions_ = {start, end}; }

Vector3 Line::WorldPosition(int index) const {
  // A bad index becomes the zero vector here, before any transform is applied.
  const Vector3 p = GetPosition(index);
  return use_world_space_ ? p : transform()->TransformPoint(p);
}

}  // namespace engine
