// The simulator's shopper on the real screens: what it buys with the coins and gems it has, and
// the runs that spend between battles or play on after a defeat.
#include "game/sim/sim_spender.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/masterdata/evolution_data.h"
#include "game/model/player.h"
#include "game/sim/battle_simulator.h"
#include "game/sim/sim_player.h"
#include "game/sim/sim_progress.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

std::vector<engine::Json> RunJson(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(BattleSimulator::Main(args, out, err), 0) << err.str();
  std::vector<engine::Json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
  return lines;
}

TEST(SimSpender, BuysTheAgeElseTheNextUnitElseTheCheaperTrackAndResearchesWithGems) {
  const int agePrice = EvolutionData::Instance()->data.at(1).money;
  struct Case {
    const char* what;
    int coins, gems, food, hp;
    SimProgress expected;
    int coinsLeft, purchases;
  };
  // Age-1 prices: the Slinger 80, the Mammoth Rider 200, food 60 then 120, base HP 50 then 100.
  const std::vector<Case> cases{
      {"the age first, then the cheaper base HP with what is left", agePrice + 55, 0, 3, 3, {2, 0, 1, 0, 1}, 5, 2},
      {"the next unit when the age is out of reach", 85, 0, 0, 0, {1, 0, 0, 0, 2}, 5, 1},
      {"the cheaper track: base HP", 55, 0, 0, 0, {1, 0, 1, 0, 1}, 5, 1},
      {"the cheaper track: food, base HP at its maximum", 65, 0, 0, 10, {1, 1, 10, 0, 1}, 5, 1},
      {"again while anything is affordable", 80 + 50 + 60 + 10, 0, 0, 0, {1, 1, 1, 0, 2}, 10, 3},
      {"nothing below every price", 49, 0, 0, 0, {1, 0, 0, 0, 1}, 49, 0},
      {"gems to research while they pay for one", 0, 45, 0, 0, {1, 0, 0, 2, 1}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOptions options;
    options.policy = SimPolicy::Idle;
    options.gems = c.gems;
    options.food = c.food;
    options.hp = c.hp;
    BattleSimulator simulator(options);
    ASSERT_TRUE(simulator.Boot());
    auto player = PlayerVM::Instance().Player();
    player->Coin() = c.coins;

    auto spent = SimSpender(simulator.driver()).Spend();
    ASSERT_TRUE(spent) << spent.error();
    EXPECT_EQ(spent.value(), c.purchases);
    const SimProgress now = SimProgress::Of(*player);
    EXPECT_EQ(now.age, c.expected.age);
    EXPECT_EQ(now.food, c.expected.food);
    EXPECT_EQ(now.hp, c.expected.hp);
    EXPECT_EQ(now.research, c.expected.research);
    EXPECT_EQ(now.units, c.expected.units);
    EXPECT_EQ(player->Coin().Value(), c.coinsLeft);
    EXPECT_EQ(player->Gem().Value(), c.gems % 20);
    // It ends where it started: the home screen takes the play button's click.
    EXPECT_TRUE(SimPlayer::CanTap(SimPlayer::Find(GamePlayScene::kPlayButton)));
  }
}

TEST(SimSpender, ASensibleRunSpendsTheRewardAndPrintsThePurchases) {
  const auto battles = RunJson({"--spend", "sensible", "--json"});
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0]["result"], "win");
  EXPECT_EQ(battles[0]["coins"], battles[0]["reward"]);  // before the spending
  EXPECT_EQ(battles[0]["age"], 1);
  EXPECT_EQ(battles[0]["units"], 2);  // the reward unlocked the Slinger
  EXPECT_EQ(battles[0]["research"], 0);
}

TEST(SimSpender, KeepGoingReplaysALostStageAndStopsWhenTheCycleIsCleared) {
  const auto lost = RunJson({"--policy", "idle", "--keep-going", "--battles", "3", "--json"});
  ASSERT_EQ(lost.size(), 3u);
  for (const auto& battle : lost) {
    EXPECT_EQ(battle["stage"], 0);
    EXPECT_EQ(battle["result"], "lose");
  }
  // The last stage of the cycle, won at once: the run ends there though more battles are allowed.
  const auto last = RunJson(
      {"--stage", "19", "--age", "5", "--units", "3", "--food", "10", "--hp", "10", "--keep-going", "--json"});
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]["result"], "win");
}

}  // namespace
}  // namespace game
