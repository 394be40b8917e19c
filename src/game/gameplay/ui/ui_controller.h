#pragma once
// The base of the game scene's full screens: an asynchronous show and hide, each with a
// screen-specific routine.
#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace game {

/// A full screen (home, shop, upgrades, research). `Show()` activates the object then runs
/// `OnShow()`; `Hide()` runs `OnHide()` then deactivates it. A step whose routine is empty (not
/// `Valid()`) takes one frame.
class UIController : public engine::Component {
 public:
  /// Activates an inactive screen and runs its show routine to its end; nothing when it is active.
  engine::Routine Show();
  /// Runs an active screen's hide routine to its end and deactivates it; nothing when inactive.
  engine::Routine Hide();

  /// The routine run when the screen is shown (an empty routine for none).
  virtual engine::Routine OnShow() = 0;
  /// The routine run when the screen is hidden (an empty routine for none).
  virtual engine::Routine OnHide() = 0;
};

}  // namespace game
