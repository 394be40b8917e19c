#pragma once
// The get-ready popup: fills its bar for 7 seconds of game time, closes itself and raises the
// battle event it was given. Parameter: std::vector<std::any>{EventID, std::function<void()> or empty}.
// While the bar fills, a player who did not buy no-ads sees a banner as wide as the screen.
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

  /// The screen width in density-independent pixels (pixels at 160 dpi), the fraction dropped.
  [[nodiscard]] static int ScreenWidthDp();
  /// The get-ready banners: on the way back (`OnEndGame`) the default bottom banner first, then
  /// in every case a custom one of the screen's width and half that height; none for a no-ads player.
  static void ShowBanners(bool wayBack);

 private:
  engine::Task<> GetReadyAsync();
};

}  // namespace game
