#include "game/gameplay/ui/ui_home.h"

#include <any>
#include <vector>

#include "engine/base/log.h"
#include "game/common/event_id.h"
#include "game/gameplay/ui/ui_control_manager.h"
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

namespace {
UIControlManager* Screens() {
  UIControlManager* screens = UIControlManager::Instance();
  if (!screens) engine::Log::Error("UIHome: no screen manager to open a screen");
  return screens;
}
}  // namespace

void UIHome::OpenShop() {
  if (auto* screens = Screens()) screens->OpenShop();
}

void UIHome::OpenUpgrade() {
  if (auto* screens = Screens()) screens->OpenUpgrade();
}

void UIHome::OpenRearch() {
  if (auto* screens = Screens()) screens->OpenResearch();
}

engine::Routine UIHome::OnShow() {
  // The newbie gift button is refreshed here once the home screen carries its gifts.
  co_yield engine::NextFrame{};
}

engine::Routine UIHome::OnHide() { co_yield engine::NextFrame{}; }

}  // namespace game
