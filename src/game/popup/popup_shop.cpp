/*
 * Closes the shop by asking the PopupManager to hide its identifier.
 */
#include "game/popup/popup_shop.h"

#include "game/popup/popup_manager.h"

namespace game {

void PopupShop::Close() {
  if (auto* manager = PopupManager::Instance()) manager->HidePopup(PopupID);
}

}  // namespace game
