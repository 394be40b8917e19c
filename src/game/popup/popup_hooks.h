#pragma once
// Optional hooks a popup script implements to take part in its popup's show and hide protocol.

namespace game {

/// Called when the popup begins to show, after its object is active and its parameter is set.
class IPopupBeginShow {
 public:
  virtual ~IPopupBeginShow() = default;
  virtual void OnBeginShow() = 0;
};

/// Called when the popup's show animation has ended (at once without an animation).
class IPopupEndShow {
 public:
  virtual ~IPopupEndShow() = default;
  virtual void OnEndShow() = 0;
};

/// Called when the popup begins to hide, before its hide animation.
class IPopupBeginHide {
 public:
  virtual ~IPopupBeginHide() = default;
  virtual void OnBeginHide() = 0;
};

/// Called when the hide animation has ended, just before the popup's object is deactivated.
class IPopupEndHide {
 public:
  virtual ~IPopupEndHide() = default;
  virtual void OnEndHide() = 0;
};

}  // namespace game
