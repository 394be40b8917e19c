#pragma once
// The root of a UI tree. A root canvas covers the whole screen: its rect spans (0, 0) to
// (Screen::Width(), Screen::Height()). Canvases are drawn in order of their sort order, lower
// first; among equal orders the one created later is drawn later, on top. Inside a canvas the
// elements are drawn depth first, parents before children and later siblings over earlier ones.
// A nested canvas belongs to the canvas above it unless it overrides the sorting, in which case
// it is drawn as a canvas of its own with its own sort order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Component {
 public:
  /// How the canvas is put on the screen: over everything, through a camera, or in the world.
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  Canvas();
  ~Canvas() override;

  [[nodiscard]] RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode mode) { render_mode_ = mode; }
  /// The camera a camera-space canvas renders through; null when none is set or it is gone.
  [[nodiscard]] Camera* worldCamera() const { return world_camera_.get(); }
  void SetWorldCamera(Camera* camera);
  /// The world camera of the first active, enabled canvas (in creation order) that renders in
  /// camera space and has one; null when there is none.
  [[nodiscard]] static Camera* FirstCameraSpaceCamera();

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
  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  WeakRef<Camera> world_camera_;
};

}  // namespace engine
