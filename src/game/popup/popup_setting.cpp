/*
 * Pauses the game while the settings popup is open and ties its controls to the stored settings.
 * OnBeginShow() saves the time scale and raises the flag that lets Update() hold the scale at 0;
 * OnEndHide() lowers the flag and restores the scale, so the two hooks must run as a pair. Awake()
 * loads the switches from the settings and the switch handlers write them back.
 */
#include "game/popup/popup_setting.h"

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "game/common/event_manager.h"
#include "game/common/setting.h"
#include "game/common/team.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player/ui/btn_switch.h"
#include "game/popup/popup_manager.h"

namespace game {

namespace {
constexpr int kOn = 0;
constexpr int kOff = 1;

// The SDK facade offers no consent form yet: none is ever available and there is nothing to open.
// These two calls move to ZunboSupport's consent operations once the facade has them.
bool IsConsentFormAvailable() { return false; }
void ShowConsentForm() {}

// Used for both adding and removing, so that the two calls name the same object and method.
engine::Delegate<void()> PrivacyListener(PopupSetting* popup) {
  return engine::Delegate<void()>(popup, &PopupSetting::PrivacySetting);
}
}  // namespace

void PopupSetting::Awake() {
  Setting& setting = Setting::Instance();
  if (btnSwitchAudio) btnSwitchAudio->SetIndex(setting.openAudio().Value() ? kOn : kOff);
  if (btnSwitchSoundEffect) btnSwitchSoundEffect->SetIndex(setting.openSound().Value() ? kOn : kOff);
}

void PopupSetting::OnEnable() {
  if (_privacySettingButton) _privacySettingButton->onClick.AddListener(PrivacyListener(this));
}

void PopupSetting::OnDisable() {
  if (_privacySettingButton) _privacySettingButton->onClick.RemoveListener(PrivacyListener(this));
}

void PopupSetting::OnBeginShow() {
  // Must be read before the first Update() with the flag raised, which overwrites the scale with
  // 0.
  curTimeScale = engine::Time::TimeScale();
  showing = true;
  const GameManager* game = GameManager::Instance();
  if (btnExit) btnExit->gameObject()->SetActive(game && game->isPlayGame);
  if (_privacySettingButton) _privacySettingButton->gameObject()->SetActive(IsConsentFormAvailable());
}

void PopupSetting::Update() {
  // Repeated on every update, so a scale set elsewhere does not outlast the next one.
  if (showing) engine::Time::SetTimeScale(0);
}

void PopupSetting::OnEndHide() {
  showing = false;
  engine::Time::SetTimeScale(curTimeScale);
}

void PopupSetting::OnSwitchAudio() const {
  if (btnSwitchAudio) Setting::Instance().openAudio(btnSwitchAudio->index() == kOn);
}

void PopupSetting::OnSwitchSoudEffect() const {
  if (btnSwitchSoundEffect) Setting::Instance().openSound(btnSwitchSoundEffect->index() == kOn);
}

void PopupSetting::PrivacySetting() { ShowConsentForm(); }

void PopupSetting::Close() {
  if (auto* manager = PopupManager::Instance()) manager->HidePopup(PopupID);
}

void PopupSetting::OnExitGame() {
  EventManager::Emit(EventID::OnStopGame, Team::Character);
  Close();
}

}  // namespace game
