#pragma once
// The start scene's controller: shows the loading screen, logs the player in through the SDK,
// starts the two offerwalls and loads the game scene. The back key asks whether to leave.
#include "engine/async/task.h"
#include "engine/core/component.h"

namespace game {

class LoginManager : public engine::Component {
 public:
  /// The frame rate the application aims for.
  static constexpr int kTargetFrameRate = 60;

  /// The exit confirmation on "Popup_Notication": "Yes" quits the application, "No" hides it.
  /// Nothing without a popup manager.
  static void ShowExitConfirmation();

 protected:
  /// Time scale 1, 60 frames a second, the loading screen at 0, then the login routine.
  void Start() override;
  /// The back key (Escape released) opens the exit confirmation.
  void Update() override;

 private:
  /// Awaits the login (whatever its outcome), starts the offerwalls, then loads "GamePlay"
  /// waiting for an app-open advertisement.
  engine::Task<> LoginAsync();
};

}  // namespace game
