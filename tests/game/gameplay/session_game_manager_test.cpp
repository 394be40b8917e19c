// The battle controller: kill counting, the reward rule, the result of a stopped battle and the
// map progression with its reset after a full cycle of stages.
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "engine/app/application.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "game/common/event_manager.h"
#include "game/common/request_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/player.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_win_lose.h"
#include "game/viewmodel/army_vm.h"
#include "sdk/modules/save/data_save.h"
#include "support/engine_fixture.h"
#include "support/gameplay_fixture.h"

namespace {

using game::Army;
using game::ArmyVM;
using game::EventID;
using game::GameManager;
using game::RequestID;
using game::RequestManager;
using game::Team;

/// A unit of the first table row for `team`, added to the battle.
std::shared_ptr<Army> AddUnit(Team team) {
  auto army = std::make_shared<Army>(game::ArmyData::Instance()->ArmyInfos().front(), team);
  ArmyVM::Instance().AddModel(army);
  return army;
}

void Answer(RequestID id, int value) {
  RequestManager::Register(id, {nullptr, "answer", [value](std::any, RequestManager::Reply reply) { reply(value); }});
}

class SessionRewardTest : public support::EngineTest {
 protected:
  SessionRewardTest() {
    game::EventManager::Reset();
    RequestManager::Reset();
    ArmyVM::Instance().Clear();
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  ~SessionRewardTest() override {
    engine::MainLoop::Reset();
    ArmyVM::Instance().Clear();
    RequestManager::Reset();
    game::EventManager::Reset();
  }
  GameManager* manager = nullptr;
};

TEST_F(SessionRewardTest, CountsOnlyEnemyDeaths) {
  game::EventManager::Emit(EventID::OnStartGame);
  auto enemy1 = AddUnit(Team::Enemy);
  auto enemy2 = AddUnit(Team::Enemy);
  auto player = AddUnit(Team::Character);
  ArmyVM::Instance().RemoveModel(enemy1);
  ArmyVM::Instance().RemoveModel(enemy2);  // two deaths in the same frame count twice
  ArmyVM::Instance().RemoveModel(player);
  ArmyVM::Instance().RemoveModel(enemy1);  // a second removal is no second death
  ArmyVM::Instance().Clear();              // emptying the list at battle end counts nothing
  EXPECT_EQ(manager->countKillEnemy, 2);

  game::EventManager::Emit(EventID::OnStartGame);
  EXPECT_EQ(manager->countKillEnemy, 0);
  EXPECT_TRUE(manager->isPlayGame);
}

TEST_F(SessionRewardTest, LossPaysTheKillShareAndWinTheWholeReward) {
  struct Case {
    int reward, kills, count, loss;
  };
  const Case cases[] = {
      {500, 7, 20, 175},   // 500 x 7 / 20
      {500, 0, 20, 0},     // no kills, no coins
      {500, 30, 20, 750},  // kills beyond the count are not capped
      {500, 7, 0, 0},      // a stage without a count pays nothing on a loss
      {333, 1, 2, 166},    // cut toward zero
  };
  for (const Case& c : cases) {
    Answer(RequestID::GetCurStageReward, c.reward);
    Answer(RequestID::GetBotCurCount, c.count);
    manager->countKillEnemy = c.kills;
    EXPECT_EQ(manager->CaculateReward(false), c.loss) << c.reward << " x " << c.kills << " / " << c.count;
    EXPECT_EQ(manager->CaculateReward(true), c.reward);
  }
}

TEST_F(SessionRewardTest, WithoutAnswersTheRewardIsZero) {
  manager->countKillEnemy = 5;
  EXPECT_EQ(manager->CaculateReward(false), 0);
  EXPECT_EQ(manager->CaculateReward(true), 0);
}

// --- in the real scene ---

class SessionSceneTest : public support::GamePlayTest {
 protected:
  /// The reward shown by a result popup, or -1 when it is not open.
  static int ShownReward(const char* popupID) {
    game::PopupController* popup = game::PopupManager::Instance()->Find(popupID);
    if (!popup || !popup->gameObject()->ActiveInHierarchy()) return -1;
    return popup->GetComponent<game::PopupWinLose>()->money;
  }
  bool Played(const std::string& clip) const {
    for (const auto& record : audio().Played())
      if (record.clip == clip) return true;
    return false;
  }
};

TEST_F(SessionSceneTest, LeavingCountsAsALossPayingTheKillShare) {
  BootOffline();
  StartBattle();
  Answer(RequestID::GetCurStageReward, 500);
  Answer(RequestID::GetBotCurCount, 20);
  gameManager().countKillEnemy = 7;
  game::EventManager::Emit(EventID::OnStopGame, std::any(Team::Character));
  EXPECT_FALSE(gameManager().isPlayGame);
  EXPECT_EQ(gameManager().homeLose, 1);
  Frames(2);
  EXPECT_EQ(ShownReward("Popup_Lose"), 175);
  EXPECT_EQ(ShownReward("Popup_Win"), -1);
  EXPECT_TRUE(Played("lose"));
  EXPECT_EQ(player().levelMapCurrent().Value(), 0);
  // The loss is reported to the (offline) server.
  driver().RunUntil([] { return zunbo::DataSave::GetInt("__lose") == 1; }, 5);
  EXPECT_EQ(zunbo::DataSave::GetInt("__lose"), 1);
}

TEST_F(SessionSceneTest, WinningPaysTheStageJustWonAndAdvancesTheMap) {
  BootOffline();
  player().levelMapCurrent() = 2;
  StartBattle();
  const int reward = game::StageData::Instance()->GetStage(2)->Reward;
  gameManager().countKillEnemy = 0;  // a win pays the whole reward whatever the kills
  game::EventManager::Emit(EventID::OnStopGame, std::any(Team::Enemy));
  Frames(2);
  EXPECT_EQ(ShownReward("Popup_Win"), reward);
  EXPECT_EQ(player().levelMapCurrent().Value(), 3);
  EXPECT_EQ(user().LevelMapCurrent(), 3);  // saved
  EXPECT_EQ(gameManager().homeLose, -1);
  EXPECT_TRUE(Played("victory"));
}

TEST_F(SessionSceneTest, AHitLandingAfterTheBattleStoppedDoesNotDecideItAgain) {
  BootOffline();
  player().levelMapCurrent() = 2;
  StartBattle();
  // Units finish their current swing after the stop, so the other base can still fall.
  auto playerUnit = AddUnit(Team::Character);
  auto enemyUnit = AddUnit(Team::Enemy);
  home(Team::Enemy).Hp() = 1;
  home(Team::Character).Hp() = 1;
  home(Team::Enemy).CauseDamage(playerUnit);     // the win
  home(Team::Character).CauseDamage(enemyUnit);  // a late swing of the loser
  EXPECT_LE(home(Team::Character).Hp().Value(), 0);
  Frames(2);
  EXPECT_EQ(gameManager().homeLose, -1);
  EXPECT_EQ(player().levelMapCurrent().Value(), 3);
  EXPECT_EQ(ShownReward("Popup_Lose"), -1);
  EXPECT_NE(ShownReward("Popup_Win"), -1);
  EXPECT_FALSE(Played("lose"));
}

TEST_F(SessionSceneTest, WinningTheLastStageOfACycleResetsAfterTheWinWasSaved) {
  BootOffline();
  const int stages = game::StageData::Instance()->CountStage();
  for (const int level : {stages - 2, stages - 1}) {
    player().levelMapCurrent() = level;
    player().Coin() = 1000;
    player().Age() = 2;
    player().FoodUpgrade() = 3;
    player().HpBaseUpgrade() = 2;
    player().Research() = 4;
    StartBattle();
    // What the profile held when the reset began: the win must already be saved by then.
    int savedMap = -1, savedCoin = -1;
    player().Coin().OnBind(engine::Delegate<void(int)>(nullptr, "watch", [&](int coin) {
      if (coin == 0) {
        savedMap = user().LevelMapCurrent();
        savedCoin = user().Coin();
      }
    }));
    game::EventManager::Emit(EventID::OnStopGame, std::any(Team::Enemy));
    player().Coin().UnBind(engine::Delegate<void(int)>(nullptr, "watch", [](int) {}));
    const bool cycleEnds = (level + 1) % stages == 0;
    SCOPED_TRACE(level);
    EXPECT_EQ(player().levelMapCurrent().Value(), level + 1);  // never reset
    EXPECT_EQ(player().Research().Value(), 4);
    EXPECT_EQ(player().Coin().Value(), cycleEnds ? 0 : 1000);
    EXPECT_EQ(player().Age().Value(), cycleEnds ? 1 : 2);
    EXPECT_EQ(player().FoodUpgrade().Value(), cycleEnds ? 0 : 3);
    EXPECT_EQ(player().HpBaseUpgrade().Value(), cycleEnds ? 0 : 2);
    if (cycleEnds) {
      EXPECT_EQ(savedMap, level + 1);
      EXPECT_EQ(savedCoin, 1000);
      EXPECT_EQ(user().Coin(), 0);
    }
    ContinueToHome("Popup_Win");
  }
}

}  // namespace
