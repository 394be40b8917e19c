/*
 * Polls the Escape key each frame and turns its release into a single action. The press runs down
 * a chain of early returns (loading scene, topmost shown popup, running battle, open sub-screen,
 * then the exit confirmation), so the first case that applies ends it. Popups are closed by
 * clicking their own buttons, so the listeners wired to those buttons run as they would for a tap.
 * The handler keeps no state and asks the live managers again on each press.
 */
#include "game/gameplay/ui/back_key_handler.h"

#include <array>
#include <string>

#include "engine/app/input.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/gameplay/ui/ui_controller.h"
#include "game/login/login_manager.h"
#include "game/login/scene_loader.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_yes_no_simple.h"

namespace game {

namespace {

/// The close buttons of the popups that have one, by the button's object name.
struct CloseButton {
  const char* popupID;
  const char* button;
};
// PopupUpgrade has two entries, tried in this order: BtnContinue gets its turn only when BtnClose
// could not be pressed.
constexpr std::array<CloseButton, 5> kCloseButtons{{
    {Constans::PopupID::PopupSetting, "BtnClose"},
    {Constans::PopupID::PopupShop, "BtnClose"},
    {Constans::PopupID::PopupInfoResearch, "BtnClose"},
    {Constans::PopupID::PopupUpgrade, "BtnClose"},
    {Constans::PopupID::PopupUpgrade, "BtnContinue"},
}};

// ActiveInHierarchy also rejects a button that is hidden through a parent. A click that Click()
// refuses counts as not pressed.
bool Press(engine::Button* button) {
  return button != nullptr && button->gameObject()->ActiveInHierarchy() && button->Click();
}

/// The notice's "No", or its only button when that is a plain "ok".
bool CloseNotice(const PopupYesNoSimple* notice) {
  if (notice == nullptr) return false;
  // A visible "No" settles the result alone: even if its click fails, "Yes" is not tried, so the
  // back key cannot confirm such a question.
  if (notice->BtnNo != nullptr && notice->BtnNo->gameObject()->ActiveInHierarchy()) return Press(notice->BtnNo);
  // The match is exact and case-sensitive; a lone button captioned "OK" would not count.
  const bool plainOk = notice->textBtnYes != nullptr && notice->textBtnYes->GetText() == "ok";
  return plainOk && Press(notice->BtnYes);
}

bool PressNamed(PopupController* popup, const std::string& name) {
  for (engine::Button* button : popup->gameObject()->GetComponentsInChildren<engine::Button>())
    if (button->gameObject()->Name() == name && Press(button)) return true;
  return false;
}

UIController* OpenSubScreen(const UIControlManager& screens) {
  // If several screens are active, the order of this list decides: shop, then upgrades, then
  // research.
  for (const engine::WeakRef<UIController>* screen : {&screens.UIShop, &screens.UIUpgrade, &screens.UIResearch})
    if (UIController* live = screen->get(); live && live->gameObject()->ActiveSelf()) return live;
  return nullptr;
}

}  // namespace

void BackKeyHandler::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBackKey();
}

PopupController* BackKeyHandler::TopmostPopup() {
  const PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return nullptr;
  PopupController* top = nullptr;
  // Sibling indices compare drawing order only under a common parent, which this relies on. With
  // shown popups at 2, 5 and 3, the one at 5 wins.
  for (const auto& [id, popup] : popups->_popuController)
    if (popup != nullptr && popup->isShow &&
        (top == nullptr || popup->transform()->SiblingIndex() > top->transform()->SiblingIndex()))
      top = popup;
  return top;
}

bool BackKeyHandler::ClosePopup(PopupController* popup) {
  if (popup == nullptr) return false;
  if (popup->PopupID == Constans::PopupID::PopupNotication) return CloseNotice(popup->GetComponent<PopupYesNoSimple>());
  for (const CloseButton& entry : kCloseButtons)
    if (popup->PopupID == entry.popupID && PressNamed(popup, entry.button)) return true;
  return false;
}

void BackKeyHandler::OnBackKey() {
  if (const SceneLoader* loader = SceneLoader::Instance(); loader && loader->isLoading) return;
  if (PopupController* top = TopmostPopup()) {
    (void)ClosePopup(top);
    return;
  }
  if (const GameManager* session = GameManager::Instance(); session && session->isPlayGame) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(Constans::PopupID::PopupSetting);
    return;
  }
  if (UIControlManager* screens = UIControlManager::Instance()) {
    if (UIController* screen = OpenSubScreen(*screens)) {
      screens->Back(screen);
      return;
    }
  }
  LoginManager::ShowExitConfirmation();
}

}  // namespace game
