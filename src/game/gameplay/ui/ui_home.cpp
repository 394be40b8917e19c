#include "game/gameplay/ui/ui_home.h"

#include <any>
#include <vector>

#include "engine/log.h"
#include "game/common/event_id.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"

namespace game {

void UIHome::StartGame() {
  auto* popups = PopupManager::Instance();
  if (!popups) {
    engine::Log::Error("UIHome: no popup manager to start the battle");
    return;
  }
  popups->ShowPopup(Constans::PopupID::PopupReadyStart, std::vector<std::any>{EventID::OnStartGame, std::any()});
}

engine::Routine UIHome::OnShow() { co_yield engine::NextFrame{}; }

engine::Routine UIHome::OnHide() { co_yield engine::NextFrame{}; }

}  // namespace game
