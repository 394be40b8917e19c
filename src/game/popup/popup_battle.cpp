/*
 * Keeps the battle label in step with the player's map level from Awake to OnDestroy and handles
 * the play and shop actions.
 */
#include "game/popup/popup_battle.h"

#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/login/scene.h"
#include "game/login/scene_loader.h"
#include "game/model/player.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/viewmodel/player_vm.h"

namespace game {

namespace {
// 3999 (MMMCMXCIX) is the largest number that standard Roman numerals write without extra signs.
constexpr int kMaxRoman = 3999;
}

void PopupBattle::Awake() {
  player = PlayerVM::Instance().Player();
  if (!player) return;
  player->levelMapCurrent().OnBind(engine::Delegate<void(int)>(this, &PopupBattle::OnLevelMapChange));
  // Shows the level held now, without waiting for the next change.
  OnLevelMapChange(player->levelMapCurrent().Value());
}

void PopupBattle::OnDestroy() {
  // The player is null when Awake returned early, and then nothing was bound.
  if (player) player->levelMapCurrent().UnBind(engine::Delegate<void(int)>(this, &PopupBattle::OnLevelMapChange));
}

void PopupBattle::OnLevelMapChange(int level) const {
  if (!stage || level < 1 || level > kMaxRoman) return;
  const std::string numeral = Helper::ToRoman(level);
  // Season and battle share the numeral: level 4 gives "SEASON IV: BATTLE IV".
  stage->SetText("SEASON " + numeral + ": BATTLE " + numeral);
}

void PopupBattle::OnPlay() {
  // Reloads the game scene through the loading screen, without waiting for an app-open advert.
  if (SceneLoader* loader = SceneLoader::Instance()) {
    loader->LoadScene(Constans::Scene::GamePlay, false);
    return;
  }
  engine::Log::Info("PopupBattle: no loading screen; loading \"GamePlay\" directly");
  (void)engine::SceneManager::LoadSceneAsync(Constans::Scene::GamePlay);
}

void PopupBattle::OpenShop() {
  if (auto* manager = PopupManager::Instance()) manager->ShowPopup(Constans::PopupID::PopupShop);
}

}  // namespace game
