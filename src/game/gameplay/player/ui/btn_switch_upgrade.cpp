/*
 * Switches the upgrades pager and its tab highlight together, using one index for both page and
 * tab.
 */
#include "game/gameplay/player/ui/btn_switch_upgrade.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/panel/panel_manager.h"

namespace game {

void BtnSwitchUpgrade::SwitchPanel(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= tabs.size() || !tabs[static_cast<std::size_t>(index)]) {
    engine::Log::Error("BtnSwitchUpgrade: no tab for page " + std::to_string(index));
    return;
  }
  if (PanelManager* pages = panelManager.get()) pages->ChangePanel(index);
  // Recorded even when the pager or the highlight is missing.
  selected_ = index;
  engine::GameObject* highlight = btnSwitch.get();
  if (!highlight) return;
  if (move_) move_->Kill();
  // The tab of the page is the selected element; the highlight slides to it.
  const engine::Vector3 target = tabs[static_cast<std::size_t>(index)]->transform()->Position();
  // Uses Position() with DOMove, not local coordinates, so the tab and the highlight need not
  // share a parent.
  move_ = engine::tweens::DOMove(highlight->transform(), target, kMoveSeconds);
  move_->SetLink(highlight);
}

}  // namespace game
