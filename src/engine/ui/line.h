#pragma once
// A straight line between two points, drawn with a width and a colour. The points are in world
// space, or in the object's own space when UseWorldSpace() is false.
#include <array>

#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/ui/color.h"

namespace engine {

class Line : public Component {
 public:
  Line() = default;

  /// Always 2.
  [[nodiscard]] static constexpr int PositionCount() { return 2; }
  /// Point 0 or 1 as set; another index reads as the origin.
  [[nodiscard]] Vector3 GetPosition(int index) const;
  /// Sets point 0 or 1; another index is ignored.
  void SetPosition(int index, Vector3 position);
  void SetPositions(Vector3 start, Vector3 end);
  /// Point 0 or 1 in world space, for drawing.
  [[nodiscard]] Vector3 WorldPosition(int index) const;

  [[nodiscard]] bool UseWorldSpace() const { return use_world_space_; }
  void SetUseWorldSpace(bool value) { use_world_space_ = value; }

  [[nodiscard]] float Width() const { return width_; }
  void SetWidth(float width) { width_ = width; }
  [[nodiscard]] const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  /// Draw order among lines and world sprites, lower first.
  [[nodiscard]] int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }

 private:
  std::array<Vector3, 2> positions_{};
  bool use_world_space_ = true;
  float width_ = 1;
  Color color_ = Color::White();
  int sorting_order_ = 0;
};

}  // namespace engine
