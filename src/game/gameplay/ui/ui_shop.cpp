#include "game/gameplay/ui/ui_shop.h"

#include "engine/base/log.h"
#include "game/gameplay/ui/ui_control_manager.h"

namespace game {

void UIShop::Back() {
  if (auto* screens = UIControlManager::Instance()) screens->Back(this);
  else engine::Log::Error("UIShop: no screen manager to go back");
}

}  // namespace game
