#pragma once
// An axis-aligned rectangle: corner (x, y) at its minimum and a width and height.
#include <algorithm>

#include "engine/core/vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
  /// Edges included; a rect with a negative size contains nothing.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return width >= 0 && height >= 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
