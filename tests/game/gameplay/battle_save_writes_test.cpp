// The local save over a whole battle on the offline server: the result, the reward and the
// offline server's records reach the disk in at most two writes, and nothing is lost.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/json.h"
#include "engine/core/game_object.h"
#include "engine/io/data_dir.h"
#include "engine/io/text_file.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/player/army_btn.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/model/player.h"
#include "sdk/modules/save/data_save.h"
#include "support/gameplay_fixture.h"

namespace {

using game::GamePlayScene;

class BattleSaveWritesTest : public support::GamePlayTest {
 protected:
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

}  // namespace
