// The local save over a whole battle on the offline server: the result, the reward and the
// offline server's records reach the disk in at most two writes, and nothing is lost.
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "engine/base/json.h"
#include "engine/core/game_object.h"
#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "engine/io/text_file.h"
#include "engine/ui/button.h"
#include "game/common/data_manager.h"
#include "game/common/team.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/player/army_btn.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/player.h"
#include "sdk/modules/save/data_save.h"
#include "support/case_name.h"
#include "support/gameplay_fixture.h"

namespace {

using game::GamePlayScene;

class BattleSaveWritesTest : public support::GamePlayTest {
 protected:
  /// The saved value under `key`, or "" when the save on disk has none.
  static std::string Saved(const zunbo::DataSave::Map& saved, const std::string& key) {
    const auto it = saved.find(key);
    return it == saved.end() ? "" : it->second;
  }

  /// The local save as the preference file on disk holds it.
  static zunbo::DataSave::Map OnDisk() {
    const auto text = engine::TextFile::Read(engine::DataDir::Get() / "prefs.json");
    if (!text.ok()) return {};
    const auto prefs = engine::Json::parse(text.value(), nullptr, false);
    if (!prefs.is_object() || !prefs.contains(zunbo::DataSave::kPrefsKey)) return {};
    auto map = zunbo::DataSave::Open(prefs[zunbo::DataSave::kPrefsKey].get<std::string>());
    return map.ok() ? map.value() : zunbo::DataSave::Map{};
  }
};

TEST_F(BattleSaveWritesTest, AWonBattleBackToTheHomeScreenWritesTheSaveAtMostTwice) {
  BootOffline();
  const auto before = zunbo::DataSave::Writes();
  StartBattle();
  auto* row = Find(GamePlayScene::kArmyButtons)->GetComponent<game::BtnArmyController>();
  ASSERT_FALSE(row->armyList.empty());
  engine::GameObject* first = row->armyList.front()->gameObject();
  ASSERT_TRUE(driver().RunUntil(
      [&] {
        if (first->GetComponent<engine::Button>()->Interactable()) Tap(first);
        return !gameManager().isPlayGame;
      },
      240));
  ASSERT_EQ(gameManager().homeLose, -1) << "the player's base fell";
  Frames(1);
  ContinueToHome("Popup_Win");

  const auto writes = zunbo::DataSave::Writes() - before;
  EXPECT_GE(writes, 1u);
  EXPECT_LE(writes, 2u);
  const zunbo::DataSave::Map saved = OnDisk();
  const auto coin = saved.find("Coin");
  ASSERT_NE(coin, saved.end());
  EXPECT_EQ(coin->second, std::to_string(player().Coin().Value())) << "the reward is on disk";
  EXPECT_EQ(saved.count("__win") ? saved.at("__win") : "", "1") << "the offline server's record too";
}

/// A battle from the home screen back to it: the stage chosen before it (-1: the one the game is on),
/// how long it is fought before a base falls, and whose.
struct BattleOutcome {
  const char* name;
  int stage;
  bool win;
  double seconds;
  int age = 1;
};

void PrintTo(const BattleOutcome& c, std::ostream* out) { support::PrintCaseName(c, out); }

class BattleOutcomeSaveWritesTest : public BattleSaveWritesTest, public ::testing::WithParamInterface<BattleOutcome> {};

// The stage is chosen through the profile, as a map choice is made, and the battle lasts past the
// profile's one-minute upload delay: nothing of the choice may reach the disk in a write of its own
// during the battle, and everything the battle changed is on disk once the home screen is back.
TEST_P(BattleOutcomeSaveWritesTest, WritesTheSaveAtMostTwiceAndLeavesEveryValueOnDisk) {
  const BattleOutcome& c = GetParam();
  BootOffline();
  const int stages = game::StageData::Instance()->CountStage();
  const int stage = c.stage < 0 ? stages + c.stage : c.stage;
  player().Age() = c.age;
  player().SetLevelCurMap(stage);
  Frames(1);  // the choice is written before the battle

  const auto writes = zunbo::DataSave::Writes();
  const auto fileWrites = engine::PlayerPrefs::Writes();
  StartBattle();
  for (const game::Team side : {game::Team::Character, game::Team::Enemy}) home(side).Hp() = 1'000'000;
  RunFor(c.seconds);
  ASSERT_TRUE(gameManager().isPlayGame) << "the battle ended by itself";
  const game::Team loser = c.win ? game::Team::Enemy : game::Team::Character;
  home(loser).Hp() = 1;
  home(loser).CauseDamage(std::make_shared<game::Army>(*game::ArmyData::Instance()->GetInfoByID(1),
                                                       c.win ? game::Team::Character : game::Team::Enemy));
  ASSERT_FALSE(gameManager().isPlayGame);
  Frames(1);
  ContinueToHome(c.win ? "Popup_Win" : "Popup_Lose");

  EXPECT_GE(zunbo::DataSave::Writes() - writes, 1u);
  EXPECT_LE(engine::PlayerPrefs::Writes() - fileWrites, 2u) << "writes of the preference file";
  const int level = stage + (c.win ? 1 : 0);
  EXPECT_EQ(player().levelMapCurrent().Value(), level);
  const bool cycleEnds = c.win && level % stages == 0;
  EXPECT_EQ(player().Age().Value(), cycleEnds ? 1 : c.age);
  const zunbo::DataSave::Map saved = OnDisk();
  const std::string coin = std::to_string(player().Coin().Value());
  const std::string gameData = game::DataManager::Instance().ToString();
  EXPECT_EQ(Saved(saved, "Coin"), coin);
  EXPECT_EQ(Saved(saved, "LevelMapCurrent"), std::to_string(level));
  EXPECT_EQ(Saved(saved, "GameData"), gameData);
  EXPECT_EQ(Saved(saved, c.win ? "__win" : "__lose"), "1") << "the offline server's count";
  EXPECT_EQ(Saved(saved, c.win ? "__lose" : "__win"), "");
  EXPECT_EQ(Saved(saved, "__coin"), coin) << "the offline server's copy of the profile";
  EXPECT_EQ(Saved(saved, "__levelMapCurrent"), std::to_string(level));
  EXPECT_EQ(Saved(saved, "__gameData"), engine::crypto::Base64Encode(engine::crypto::ToBytes(gameData)));
  EXPECT_FALSE(zunbo::DataSave::IsDirty());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BattleOutcomeSaveWritesTest,
                         ::testing::Values(BattleOutcome{"FirstStageWon", 0, true, 20},
                                           BattleOutcome{"ChosenStageWon", 3, true, 70},
                                           BattleOutcome{"ChosenStageLost", 2, false, 70},
                                           BattleOutcome{"ChosenStageLostInTheSecondAge", 4, false, 70, 2},
                                           BattleOutcome{"LastStageWonStartsTheCycleAgain", -1, true, 70, 3}),
                         support::CaseName);

}  // namespace
