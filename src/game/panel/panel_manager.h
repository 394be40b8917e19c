#pragma once
// A horizontal pager inside a screen: panels laid side by side, one centred under the camera.
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Moves itself (and the panels below it) along x so that one panel stands centred under the UI
/// camera, whose centre is the middle of the screen.
class PanelManager : public engine::Component {
 public:
  /// Seconds of a slide to another panel.
  static constexpr float kSlideDuration = 0.5f;

  /// The panels, laid side by side in the scene.
  std::vector<engine::WeakRef<engine::RectTransform>> listPanel;
  /// Index of the panel shown first.
  int startPanel = 0;

  /// Snaps to `startPanel`.
  void SetPanel();
  /// Slides to panel `index`; returns the handle of the running slide (empty for an unknown index).
  engine::Coroutine ChangePanel(int index);
  /// The slide: moves this object's world position to `position` over 0.5 s.
  engine::Routine AnimationPanel(engine::Vector3 position);

  /// World x of the UI camera's centre: the middle of the screen.
  [[nodiscard]] static float CameraX();

 protected:
  /// Waits for the end of the first frame, then `SetPanel()`.
  void Start() override;

 private:
  /// Where this object must stand for panel `index` to be centred; false for an unknown index.
  bool TargetFor(int index, engine::Vector3& target) const;
  engine::Routine SetPanelAtEndOfFrame();
};

}  // namespace game
