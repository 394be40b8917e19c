// A whole battle in the real "GamePlay" scene, played through the pointer dispatcher: the play
// button, the 7 s get-ready bar, spawns on both sides, a base falling, the result popup, continue
// and back home.
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/home/home_layer.h"
#include "game/gameplay/home/home_manager.h"
#include "game/gameplay/player/army_btn.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/meat.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_win_lose.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "sdk/modules/zunbo_support.h"
#include "support/gameplay_fixture.h"
#include "support/ui_clicker.h"

namespace {

using game::GamePlayScene;
using game::Team;

class SceneTest : public support::GamePlayTest {
 protected:
  static bool Shown(const char* popupID) {
    game::PopupController* popup = game::PopupManager::Instance()->Find(popupID);
    return popup && popup->isShow;
  }
  static int Units(Team team) {
    int n = 0;
    for (const auto& army : game::ArmyVM::Instance().GetModels())
      if (army->team == team) ++n;
    return n;
  }
};

TEST_F(SceneTest, TheSceneBootsOfflineOnTheHomeScreen) {
  BootOffline();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GamePlayScene::kName);
  EXPECT_TRUE(zunbo::ZunboSupport::IsLoggeds());
  EXPECT_TRUE(Find(GamePlayScene::kUIHome)->ActiveSelf());
  EXPECT_FALSE(Find(GamePlayScene::kUIGamePlay)->ActiveSelf());
  EXPECT_TRUE(NoPopupOnScreen());
  EXPECT_FALSE(gameManager().isPlayGame);
  EXPECT_TRUE(gameManager().HasInternet());
  EXPECT_FLOAT_EQ(base(Team::Character).transform()->Position().x, GamePlayScene::kHomeCharacterX);
  EXPECT_FLOAT_EQ(base(Team::Enemy).transform()->Position().x, GamePlayScene::kHomeEnemyX);
  EXPECT_NE(Find(GamePlayScene::kHpBarRoot), nullptr);
  EXPECT_EQ(Find(GamePlayScene::kHpBarRoot)->Tag(), GamePlayScene::kUITag);
  // The play button stands where the tools click it.
  EXPECT_EQ(support::ClickScreenPoint(GamePlayScene::kPlayButtonPoint), Find(GamePlayScene::kPlayButton));
}

TEST_F(SceneTest, AWholeBattleFromThePlayButtonBackToTheHomeScreen) {
  engine::Random::Seed(7);
  BootOffline();
  const int stageReward = game::StageData::Instance()->GetStage(0)->Reward;
  const int coins = player().Coin().Value();

  // Play: the get-ready popup fills its bar for 7 s before anything of the battle happens.
  ASSERT_EQ(Tap(Find(GamePlayScene::kPlayButton)), Find(GamePlayScene::kPlayButton));
  Frames(1);
  EXPECT_TRUE(Shown("Popup_ReadyStart"));
  RunFor(6.8);
  EXPECT_FALSE(gameManager().isPlayGame);
  EXPECT_TRUE(Find(GamePlayScene::kUIHome)->ActiveSelf());
  driver().RunUntil([] { return gameManager().isPlayGame; }, 1.0);
  ASSERT_TRUE(gameManager().isPlayGame);
  EXPECT_FALSE(Find(GamePlayScene::kUIHome)->ActiveSelf());
  EXPECT_TRUE(Find(GamePlayScene::kUIGamePlay)->ActiveSelf());
  ASSERT_TRUE(driver().RunUntil(NoPopupOnScreen, 5));

  // Spawn through the first button whenever the meat allows; the bot sends its own units.
  auto* row = Find(GamePlayScene::kArmyButtons)->GetComponent<game::BtnArmyController>();
  ASSERT_FALSE(row->armyList.empty());
  engine::GameObject* first = row->armyList.front()->gameObject();
  int sent = 0, enemiesSeen = 0;
  const bool stopped = driver().RunUntil(
      [&] {
        enemiesSeen = std::max(enemiesSeen, Units(Team::Enemy));
        if (first->GetComponent<engine::Button>()->Interactable() && Tap(first) == first) ++sent;
        return !gameManager().isPlayGame;
      },
      240);
  ASSERT_TRUE(stopped) << "no base fell";
  EXPECT_GT(sent, 3);
  EXPECT_GT(enemiesSeen, 0);

  // The player sends a unit for every 2 meat and out-numbers the first stage: the enemy base falls.
  // (The fallen enemy base is already rebuilt for the next stage behind the result popup.)
  ASSERT_EQ(gameManager().homeLose, -1) << "the player's base fell, HP " << home(Team::Character).Hp().Value();
  EXPECT_EQ(player().levelMapCurrent().Value(), 1);
  Frames(1);
  ASSERT_TRUE(Shown("Popup_Win"));
  EXPECT_EQ(game::PopupManager::Instance()->Find("Popup_Win")->GetComponent<game::PopupWinLose>()->money, stageReward);
  // Units stay on the field, stopped, until the way home.
  EXPECT_GT(game::ArmyVM::Instance().GetModels().size(), 0u);

  ContinueToHome("Popup_Win");
  EXPECT_EQ(player().Coin().Value(), coins + stageReward);
  EXPECT_FALSE(Find(GamePlayScene::kUIGamePlay)->ActiveSelf());
  EXPECT_TRUE(game::ArmyVM::Instance().GetModels().empty());
  EXPECT_TRUE(base(Team::Character).armyViews.empty());
  EXPECT_EQ(home(Team::Character).Hp().Value(), base(Team::Character).maxHP);
  const int nextAge = game::StageData::Instance()->GetStage(1)->Age;
  EXPECT_EQ(base(Team::Enemy).homeLayer->gameObject()->Name(), "HomeLayer_Age" + std::to_string(nextAge));
  EXPECT_EQ(home(Team::Enemy).Hp().Value(), base(Team::Enemy).maxHP);
  EXPECT_EQ(engine::World::Get().Objects().end(),
            std::find_if(engine::World::Get().Objects().begin(), engine::World::Get().Objects().end(),
                         [](engine::GameObject* o) { return !o->IsDestroyed() && o->GetComponent<game::ArmyView>(); }));

  // And the next battle can start from the home screen.
  StartBattle();
  EXPECT_EQ(game::MeatVM::Instance().Meat()->amount().Value(), game::ArmyData::Instance()->GetInfoByID(1)->MeatRequair);
}

}  // namespace
