#pragma once
// Delivers a pointer click at a screen point to the UI.
//
// Hit testing runs over the elements of the active canvases (Canvas::DrawOrder()), top-most
// first. An element can be hit when its object carries an enabled Image that is a raycast target
// or an enabled Button, its placed rect contains the point and no disabled GraphicRaycaster sits
// on it or above it. Only the top-most hit counts:
// from its object up through the parents, the first object with an active pointer-click handler
// (a Button is one) receives the click, delivered to every handler on it. When no object on the
// way has one, the click is swallowed: an input blocker or a popup's backdrop takes every click
// on the elements beneath it.
#include <vector>

#include "engine/core/vector.h"

namespace engine {

class GameObject;
class RectTransform;

class PointerDispatcher {
 public:
  /// The top-most element that can be hit at the point, or null.
  [[nodiscard]] static RectTransform* Raycast(Vector2 screen_point);
  /// Every element that can be hit at the point, top-most first.
  [[nodiscard]] static std::vector<RectTransform*> RaycastAll(Vector2 screen_point);

  /// The object that would receive a click on `hit`: itself or its nearest ancestor with an
  /// active pointer-click handler; null when the click is swallowed.
  [[nodiscard]] static GameObject* ClickReceiver(GameObject* hit);
  /// Calls OnPointerClick on every active, enabled handler of the object; returns whether any ran.
  static bool DeliverClick(GameObject* object);

  /// Clicks at the point: the receiver of the top-most hit gets the click. Returns the receiver,
  /// or null when nothing was hit or the click was swallowed.
  static GameObject* Click(Vector2 screen_point);

 private:
  [[nodiscard]] static bool CanBeHit(const RectTransform* element);
};

}  // namespace engine
