/*
 * Assembles the parameters of the standard notices, with hide actions that look up the popup
 * manager when clicked, not when the notice is made.
 */
#include "game/popup/notices.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/tween/tween.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"

namespace game {

namespace {
std::function<void()> HideAction(const char* popupID) {
  // Only the pointer is captured, so the identifier must outlive the action, as the string
  // constants passed here do.
  return [popupID] {
    if (auto* manager = PopupManager::Instance()) manager->HidePopup(popupID);
  };
}

NoticationParam Notice(std::string description) {
  NoticationParam param;
  param.title = Notices::kTitle;
  param.description = std::move(description);
  return param;
}
}  // namespace

NoticationParam Notices::Ok(std::string description) {
  NoticationParam param = Notice(std::move(description));
  param.btnYes = NoticationParam::btn{"ok", false, HideAction(Constans::PopupID::PopupNotication)};
  return param;
}

NoticationParam Notices::ExitApp() {
  NoticationParam param = Notice(kExitApp);
  param.btnYes = NoticationParam::btn{"Yes", false, [] { engine::Application::Quit(); }};
  param.btnNo = NoticationParam::btn{"No", false, HideAction(Constans::PopupID::PopupNotication)};
  return param;
}

NoticationParam Notices::Disconnected(std::function<void()> tryAgainOnClick) {
  NoticationParam param = Notice(kDisconnected);
  param.btnYes = NoticationParam::btn{"try again", false, [tryAgainOnClick = std::move(tryAgainOnClick)] {
                                        // The hide is requested first and the retry follows 0.5 s
                                        // later; unscaled time lets it run even while the game is
                                        // paused. An empty callback leaves just the hide.
                                        HideAction(Constans::PopupID::PopupCheckInternet)();
                                        if (tryAgainOnClick) engine::tweens::DelayedCall(0.5f, tryAgainOnClick, true);
                                      }};
  return param;
}

}  // namespace game
