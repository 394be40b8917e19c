#pragma once
// A rectangular clip: the element's descendants are drawn, and take clicks, only inside its
// rect (nested masks clip to their common part). The element itself is clipped the same way.
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform;

class RectMask2D : public Component {
 public:
  /// The screen area the element is visible in: the intersection of the screen rects of every
  /// enabled mask on it or above it (an empty rect when they do not meet); none when unmasked.
  [[nodiscard]] static std::optional<Rect> ClipOf(const RectTransform& element);
};

}  // namespace engine
