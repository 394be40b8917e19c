#pragma once
// Which full screen of the game scene is visible: home or battle at the battle's start and end,
// and the sub-screens opened from home with a sliding background.
#include <any>

#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class UIController;

/// One per game scene. At creation shows only the home screen. `OnStartGame` swaps home for the
/// battle interface, `OnEndGame` swaps back (objects switched directly, no show or hide routine).
/// Opening a sub-screen hides the others at once, slides `BG` to `BGMark` over 0.4 s and shows the
/// target; `Back` hides the sub-screen, slides `BG` home and shows the home screen. Requests are
/// not queued: one made during a transition runs alongside it.
class UIControlManager : public engine::Component {
 public:
  /// Seconds of the background slide.
  static constexpr float kSlideDuration = 0.4f;

  /// The registered manager, or null.
  [[nodiscard]] static UIControlManager* Instance() { return _instance.get(); }

  /// The home screen.
  engine::WeakRef<UIController> UIHome;
  /// The in-battle interface.
  engine::WeakRef<engine::GameObject> UIGamePlay;
  /// The sub-screens (any may be missing).
  engine::WeakRef<UIController> UIShop;
  engine::WeakRef<UIController> UIUpgrade;
  engine::WeakRef<UIController> UIResearch;
  /// The background that slides when a sub-screen opens.
  engine::WeakRef<engine::RectTransform> BG;
  /// Where the background stands while a sub-screen is open.
  engine::WeakRef<engine::RectTransform> BGMark;

  /// Starts opening the upgrade screen (nothing, logged, when the scene has none; likewise below).
  void OpenUpgrade();
  /// Starts opening the shop.
  void OpenShop();
  /// Starts opening the research screen.
  void OpenResearch();
  /// Starts the return from `controller` to the home screen.
  void Back(UIController* controller);

  /// Bus handler: home screen off, battle interface on.
  void OnStartGame(const std::any& obj) const;
  /// Bus handler: home screen on, battle interface off.
  void OnEndGame(const std::any& obj) const;

 protected:
  /// Registers, subscribes and shows only the home screen.
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartOpen(const engine::WeakRef<UIController>& target, const char* name);
  engine::Routine Open(engine::WeakRef<UIController> target);
  engine::Routine GoBack(engine::WeakRef<UIController> controller);
  /// Hides home and the sub-screens at once, then slides the background to the marker.
  engine::Routine PanelIn() const;
  /// Slides the background back to (0, 0).
  engine::Routine PanelOut() const;

  bool _subscribed = false;
  static inline engine::WeakRef<UIControlManager> _instance;
};

}  // namespace game
