// The badge of the home screen's upgrade button.
#include "game/gameplay/player/ui/show_noti_uprade.h"
#include "game/masterdata/evolution_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/gameplay/ui/upgrade_screen_layout.h"
#include "game/mainmenu/army_upgrade_item.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "support/gameplay_fixture.h"

namespace {

using game::GamePlayScene;

class ShowNotiUpradeTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    // Tests keep this pointer instead of searching by name, so they read and later destroy exactly
    // the badge built here.
    badge = game::BuildNotiUpgrade(Find(GamePlayScene::kUIHome), {0, 0});
    ASSERT_EQ(badge->Name(), GamePlayScene::kNotiUpgrade);
  }
  [[nodiscard]] bool Lit() const { return badge->ActiveSelf(); }

  engine::GameObject* badge = nullptr;
};

TEST_F(ShowNotiUpradeTest, TheBadgeLightsForEachAffordableThingAndComparesEachTrackWithItsOwnPrice) {
  // Prices at the start of age 1: food 60, base HP 50, age 350, the Slinger 80, the Mammoth Rider 200.
  struct Case {
    const char* what;
    int food, hp, coins;
    bool lit;
  };
  // Level 10 is the maximum of both tracks. The two rows with 55 coins lie between the prices 50
  // and 60 and swap which track is full, so a price compared with the wrong track would flip the
  // result. The rows with 80 and 79 coins show that having exactly the price is enough.
  const Case cases[] = {
      {"nothing", 0, 0, 49, false},
      {"base HP only", 0, 0, 50, true},
      {"food below its own price, base HP at its maximum", 0, 10, 55, false},
      {"base HP at its own price, food at its maximum", 10, 0, 55, true},
      {"both tracks at their maximum, a locked unit affordable", 10, 10, 80, true},
      {"both tracks at their maximum, below every price", 10, 10, 79, false},
      {"the next age", 10, 10, 500, true},
  };
  for (const Case& c : cases) {
    player().FoodUpgrade() = c.food;
    player().HpBaseUpgrade() = c.hp;
    player().Coin() = c.coins;
    // No frame runs between the assignments and this check, so the badge has to follow the changed
    // values directly.
    EXPECT_EQ(Lit(), c.lit) << c.what;
  }
}

TEST_F(ShowNotiUpradeTest, TheBadgeFollowsPurchasesMadeOnTheUpgradesScreen) {
  auto* screen = Find(GamePlayScene::kUIUpgrade)->GetComponent<game::UIUpgrade>();
  // With both tracks full, just the units and the next age can light the badge.
  player().FoodUpgrade() = 10;
  player().HpBaseUpgrade() = 10;
  player().Coin() = 170;
  ASSERT_TRUE(Lit());  // the Slinger (80)
  auto slinger = game::ArmyUnlockVM::Instance().GetModels().at(1);
  screen->armyUpgradeItems[1]->UnLock();  // 90 left: the Mammoth Rider (200) is out of reach
  EXPECT_TRUE(slinger->isOpen().Value());
  EXPECT_FALSE(Lit());

  // The next age's price plus 60 leaves exactly the first food price after the purchase, so the
  // badge must stay lit through the reset of the tracks.
  player().Coin() = game::EvolutionData::Instance()->data.at(1).money + 60;
  ASSERT_TRUE(Lit());
  screen->UpgradeAge();  // 60 left, and both tracks start again at level 1 (food 60)
  EXPECT_EQ(player().Coin().Value(), 60);
  EXPECT_TRUE(Lit());

  Frames(1);  // the old rows are gone
  // The counts are taken after the frame above, because listeners of rows still being removed
  // would spoil the comparison.
  const std::size_t coinListeners = player().Coin().ActionCount();
  const std::size_t unlockListeners = game::ArmyUnlockVM::Instance().ActionCount();
  const auto& records = game::ArmyUnlockVM::Instance().GetModels();
  std::vector<std::size_t> flagListeners;
  for (const auto& record : records) flagListeners.push_back(record->isOpen().ActionCount());
  engine::GameObject::Destroy(badge);
  Frames(1);
  // Destroying the badge must remove exactly one listener from the coins, from the unlock list and
  // from each unit's open flag. One left behind would still be called for a destroyed object.
  EXPECT_EQ(player().Coin().ActionCount(), coinListeners - 1);
  EXPECT_EQ(game::ArmyUnlockVM::Instance().ActionCount(), unlockListeners - 1);
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i]->isOpen().ActionCount(), flagListeners[i] - 1);
}

}  // namespace
