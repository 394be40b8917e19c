#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// UI space is screen pixels with the origin at the bottom-left corner and y pointing up.
// The object's Transform stays the one source of its position: the element's pivot sits at
// the transform's position, and the anchored position is read from and written to the
// transform's local position, relative to the anchor reference point in the parent's rect.
// So moving the transform (or tweening it) and setting the anchored position agree.
//
// Changing size, pivot or anchors keeps the anchored positions of this element and of
// every element below it, as a layout engine does when a parent is resized.
#include <array>

#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  /// A rect of the given size delta, other values at their defaults.
  explicit RectTransform(Vector2 size_delta) : size_delta_(size_delta) {}

  /// Position of the pivot relative to the anchor reference point in the parent's rect.
  [[nodiscard]] Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  /// Size beyond the anchors' span: the full size when both anchors coincide.
  [[nodiscard]] Vector2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vector2 size);

  /// Normalized point of the rect (0..1 on each axis) that sits at the transform's position.
  [[nodiscard]] Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);

  /// Normalized corners in the parent's rect that this rect is anchored to.
  [[nodiscard]] Vector2 AnchorMin() const { return anchor_min_; }
  void SetAnchorMin(Vector2 anchor);
  [[nodiscard]] Vector2 AnchorMax() const { return anchor_max_; }
  void SetAnchorMax(Vector2 anchor);

  /// The rect in the element's own space (the pivot at the origin), unscaled.
  [[nodiscard]] Rect rect() const;
  [[nodiscard]] float Width() const { return rect().width; }
  [[nodiscard]] float Height() const { return rect().height; }
  /// Sets the width keeping the current anchors (changes the size delta).
  void SetWidth(float width);
  void SetHeight(float height);

  /// Bottom-left, top-left, top-right, bottom-right, in screen space: the rect placed at the
  /// transform's position, rotated and scaled by the transform's lossy scale.
  [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
  /// Axis-aligned bounds of the world corners, for drawing.
  [[nodiscard]] Rect ScreenRect() const;
  /// Whether the screen point lies in the placed rect; never for a rect scaled to nothing.
  [[nodiscard]] bool ContainsScreenPoint(Vector2 point) const;

  /// The parent object's rect, or null at the top of a UI tree.
  [[nodiscard]] RectTransform* ParentRect() const;

  /// The object's RectTransform; one added here starts with a zero size, so elements already
  /// placed below the object keep their positions.
  static RectTransform* Ensure(GameObject* object);

 private:
  /// Point in the parent's local space that the anchored position is measured from.
  [[nodiscard]] Vector2 AnchorReference() const;
  /// Runs a change of layout while keeping the anchored positions of this subtree.
  template <class F>
  void ChangeLayout(F&& change);

  Vector2 size_delta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
};

}  // namespace engine
