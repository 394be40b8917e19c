#pragma once
// The component on the root of every popup: runs the show and hide protocol (script hooks,
// outside hooks and the optional animation) for the popup manager.
#include <any>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class IPopupAnimation;
class IPopupScript;

class PopupController : public engine::Component {
 public:
  /// The popup's identifier; each template sets its own.
  std::string PopupID = "Popup_";
  /// Optional dimming backdrop, shown and hidden together with the popup.
  engine::Image* _blur = nullptr;
  /// The part of the popup that the animation scales.
  engine::GameObject* _view = nullptr;
  /// True from the moment the manager shows the popup until the manager hides it.
  bool isShow = false;
  /// The opener's parameter of the current showing.
  std::any param;
  /// The script and the animation found on the same object at creation (the animation may be absent).
  IPopupScript* popupScript = nullptr;
  IPopupAnimation* popupAnimation = nullptr;
  /// Outside hooks, run after the script's hook of the same name; all four are cleared whenever
  /// the popup's object is disabled, so a hook lasts for one showing.
  std::function<void()> onBeginShow, onEndShow, onBeginHide, onEndHide;

  /// The animated part of the popup.
  [[nodiscard]] engine::GameObject* View() const { return _view; }
  /// Activates the popup, hands the parameter to the script and runs the show hooks around the
  /// animation. Called by the manager only.
  void Show();
  /// Runs the hide hooks around the animation, then deactivates the popup. Called by the manager only.
  void Hide();

 protected:
  /// Finds the script and the animation and writes the identifier into the script.
  void Awake() override;
  /// Clears the four outside hooks.
  void OnDisable() override;

 private:
  void EndShow() const;
  void EndHide();

  // A hide whose animation has not ended yet; a showing that starts meanwhile first finishes it,
  // so the late end of that animation cannot switch the new showing off.
  bool hidePending_ = false;
  int showCount_ = 0;
};

}  // namespace game
