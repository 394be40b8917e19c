#include "game/popup/popup_battle.h"

#include "engine/delegate.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"

namespace game {

namespace {
constexpr int kMaxRoman = 3999;
}

void PopupBattle::Awake() {
  player = PlayerVM::Instance().Player();
  if (!player) return;
  player->levelMapCurrent().OnBind(engine::Delegate<void(int)>(this, &PopupBattle::OnLevelMapChange));
  OnLevelMapChange(player->levelMapCurrent().Value());
}

void PopupBattle::OnDestroy() {
  if (player) player->levelMapCurrent().UnBind(engine::Delegate<void(int)>(this, &PopupBattle::OnLevelMapChange));
}

void PopupBattle::OnLevelMapChange(int level) {
  if (!stage || level < 1 || level > kMaxRoman) return;
  const std::string numeral = Helper::ToRoman(level);
  stage->SetText("SEASON " + numeral + ": BATTLE " + numeral);
}

void PopupBattle::OnPlay() {
  // Reloads the game scene at once, without waiting for an app-open advert.
  (void)engine::SceneManager::LoadSceneAsync("GamePlay");
}

void PopupBattle::OpenShop() {
  if (auto* manager = PopupManager::Instance()) manager->ShowPopup(Constans::PopupID::PopupShop);
}

}  // namespace game
