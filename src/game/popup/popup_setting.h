#pragma once
// The settings popup: music and sound switches, leaving a running battle, privacy consent.
// The game is paused (time scale 0) while it is open; the scale it found is restored on close.
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace engine {
class Button;
}

namespace game {

class BtnSwitch;

class PopupSetting : public PopupScript, public IPopupBeginShow, public IPopupEndHide {
 public:
  /// Music and sound-effect switches: index 0 is on, 1 is off.
  BtnSwitch* btnSwitchAudio = nullptr;
  BtnSwitch* btnSwitchSoundEffect = nullptr;
  /// Leaves the battle (shown only while one runs).
  engine::Button* btnExit = nullptr;
  /// Privacy consent (shown only when the SDK has a consent form).
  engine::Button* _privacySettingButton = nullptr;
  /// The time scale when the popup opened.
  float curTimeScale = 1;
  /// The popup is open.
  bool showing = false;

  void OnBeginShow() override;
  void OnEndHide() override;
  /// The music switch changed: music is on at index 0.
  void OnSwitchAudio() const;
  /// The sound-effect switch changed: effects are on at index 0.
  void OnSwitchSoudEffect() const;
  /// Hides "Popup_Setting".
  void Close();
  /// Ends the battle as the player's defeat (OnStopGame with Team::Character), then closes.
  void OnExitGame();
  /// Opens the SDK's consent form.
  void PrivacySetting();

 protected:
  /// Puts the switches at the stored settings.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Holds the time scale at 0 while open.
  void Update() override;
};

}  // namespace game
