/*
 * Switches the badge's object on or off whenever the player's gem count changes, by comparing it
 * with the research price.
 */
#include "game/gameplay/ui/show_noti_research.h"

#include "engine/core/game_object.h"
#include "game/common/game_setting.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {
engine::Delegate<void(int)> GemHandler(ShowNotiResearch* self) { return {self, &ShowNotiResearch::CheckGem}; }
}  // namespace

void ShowNotiResearch::Awake() {
  player = PlayerVM::Instance().Player();
  if (!player) {
    // Without a player the count is taken as zero, which hides the badge for any positive price.
    CheckGem(0);
    return;
  }
  player->Gem().OnBind(GemHandler(this));
  _bound = true;
  CheckGem(player->Gem().Value());
}

void ShowNotiResearch::OnDestroy() {
  // The flag is set only after a successful bind, so the player is known to exist here.
  if (_bound) player->Gem().UnBind(GemHandler(this));
  _bound = false;
}

void ShowNotiResearch::CheckGem(int gem) { gameObject()->SetActive(gem >= GameSetting::Instance().moneyResearch); }

}  // namespace game
