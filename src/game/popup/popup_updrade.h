#pragma once
// The evolution popup "Popup_Upgrade", shown after an age purchase: the new age's picture and
// name fly in, then the portraits of its units pop in one after another, then the continue button.
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ArmyItem;

class PopupUpdrade : public PopupScript, public IPopupBeginShow, public IPopupEndHide {
 public:
  /// Seconds of each step of the reveal.
  static constexpr float kStepSeconds = 0.5f;
  /// Scale the icon starts the reveal at.
  static constexpr float kIconStartScale = 1.5f;

  /// One portrait slot per unit of an age.
  std::vector<engine::WeakRef<ArmyItem>> armyItems;
  /// The age's picture.
  engine::WeakRef<engine::Image> icon;
  /// The age's name.
  engine::WeakRef<engine::Text> txtName;
  /// Closes the popup.
  engine::WeakRef<engine::Button> btnContinue;
  /// The icon's resting world position, taken at each showing.
  engine::Vector3 rootPosIcon{};

  /// Fills the slots with the units of the player's age (table order), the icon and the name with
  /// its evolution row, remembers the icon's position and starts `Animation()`. Slots beyond the
  /// age's units stay hidden; units beyond the slots are logged.
  void OnBeginShow() override;
  /// Hides the icon, the slots, the name and the continue button again.
  void OnEndHide() override;
  /// The reveal, with the interface locked: the icon flies from the middle of the screen at scale
  /// 1.5 to its place at scale 1 (in-exponential), then the name and the slots appear, each slot
  /// scaling in from 0 in turn, then the continue button scales in (out-back).
  engine::Routine Animation();
  /// Continue button: hides the popup.
  void Close();

  /// The slots filled at the current showing, in order.
  [[nodiscard]] int FilledSlots() const { return filled_; }

 protected:
  /// Hides the parts before the first showing.
  void Awake() override;
  /// A popup hidden during its reveal lifts the lock the reveal raised.
  void OnDisable() override;

 private:
  void HideParts();
  void EndAnimation();
  int filled_ = 0;
  bool animating_ = false;
};

}  // namespace game
