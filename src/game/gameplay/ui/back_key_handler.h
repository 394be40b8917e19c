#pragma once
// The back key (Escape) in the game scene. One press does one thing, in this order:
// - the topmost open popup is closed through its own way out (the settings, shop, research-info
//   and upgrade popups' close, a notice's "No" or its lone "ok"); a topmost popup without one
//   (the get-ready bar, the result popups, the battle popup, the connection notice) keeps the
//   key to itself;
// - in a battle the settings popup opens (which pauses the game);
// - on a sub-screen (shop, upgrades, research) the way back home starts;
// - on the home screen the exit confirmation opens.
// While the loading screen is up the key does nothing.
#include "engine/core/component.h"

namespace game {

class PopupController;

class BackKeyHandler : public engine::Component {
 public:
  /// Does what one press of the back key does now (see above).
  void OnBackKey();

  /// The shown popup drawn on top of the others, or null when none is shown.
  [[nodiscard]] static PopupController* TopmostPopup();
  /// Closes the popup through its own way out; false (nothing done) when it has none.
  static bool ClosePopup(PopupController* popup);

 protected:
  /// Reads the key: released in this frame.
  void Update() override;
};

}  // namespace game
