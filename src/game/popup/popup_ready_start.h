#pragma once
// The get-ready popup: fills its bar for 7 seconds of game time, closes itself and raises the
// battle event it was given. Parameter: std::vector<std::any>{EventID, std::function<void()> or empty}.
#include "engine/async/task.h"
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace engine {
class Slider;
}

namespace game {

class PopupReadyStart : public PopupScript, public IPopupBeginShow {
 public:
  /// Seconds of game time the bar takes to fill.
  static constexpr float kFillSeconds = 7.0f;

  /// Progress bar, 0 to 100.
  engine::Slider* slider = nullptr;

  /// Starts the get-ready sequence.
  void OnBeginShow() override;

 private:
  engine::Task<> GetReadyAsync();
};

}  // namespace game
