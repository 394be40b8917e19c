/*
 * Checks the index, stores it, slides the knob to the matching stop and tells the listeners,
 * without waiting for the slide to finish.
 */
#include "game/gameplay/player/ui/btn_switch.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"

namespace game {

void BtnSwitch::SwitchButton(int index) {
  if (index < 0 || index >= static_cast<int>(buttonSwitchs.size()) || !buttonSwitchs[static_cast<std::size_t>(index)]) {
    engine::Log::Error("BtnSwitch: no stop for index " + std::to_string(index));
    return;
  }
  // Stored before the event, so a listener calling index() gets the new value.
  _index = index;
  if (btnSwitch) {
    // Otherwise two tweens would pull the knob towards different stops.
    if (move_) move_->Kill();
    const engine::Vector3 stop = buttonSwitchs[static_cast<std::size_t>(index)]->transform()->LocalPosition();
    move_ = engine::tweens::DOLocalMove(btnSwitch, stop, kMoveSeconds);
    move_->SetUpdate(true).SetLink(btnSwitch->gameObject());
  }
  onSwitch.Invoke(index);
}

}  // namespace game
