#pragma once
// The root of a UI tree. A root canvas covers the whole screen: its rect spans (0, 0) to
// (Screen::Width(), Screen::Height()). Canvases are drawn in order of their sort order, lower
// first; among equal orders the one created later is drawn later, on top. Inside a canvas the
// elements are drawn depth first, parents before children and later siblings over earlier ones.
// A nested canvas belongs to the canvas above it unless it overrides the sorting, in which case
// it is drawn as a canvas of its own with its own sort order.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  [[nodiscard]] int SortOrder() const { return sort_order_; }
  void SetSortOrder(int order) { sort_order_ = order; }
  /// For a nested canvas: draw it as a canvas of its own, by its own sort order.
  [[nodiscard]] bool OverrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool value) { override_sorting_ = value; }

  /// No canvas above it.
  [[nodiscard]] bool IsRootCanvas() const;
  /// The canvas whose sort order decides where this one is drawn.
  [[nodiscard]] const Canvas* SortingCanvas() const;

  /// Gives a root canvas the size of the screen, with its centre at the centre of the screen.
  void FitToScreen();

  /// Every active, enabled canvas that is drawn by its own sort order (root canvases and nested
  /// ones that override sorting), back to front. Root canvases are first fitted to the screen.
  [[nodiscard]] static std::vector<Canvas*> SortedCanvases();
  /// Every element (object with a RectTransform) of the active canvases, active in the hierarchy,
  /// back to front: the order a renderer draws them and the reverse of the order clicks test them.
  [[nodiscard]] static std::vector<RectTransform*> DrawOrder();
  /// This canvas's own elements, back to front (those of nested sorting canvases excluded).
  void CollectElements(std::vector<RectTransform*>& out) const;

 protected:
  void Awake() override;

 private:
  [[nodiscard]] bool DrawnOnItsOwn() const { return override_sorting_ || IsRootCanvas(); }

  int sort_order_ = 0;
  bool override_sorting_ = false;
};

}  // namespace engine
