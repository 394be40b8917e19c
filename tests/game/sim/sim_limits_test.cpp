// The simulator's limits come from the loaded tables, counting only unbroken runs from 1.
#include "game/sim/sim_limits.h"

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/upgrade_data.h"
#include "game/sim/sim_options.h"
#include "support/master_data_reset.h"

namespace game {
namespace {

using engine::Json;

// Replaces the game tables with small ones that have gaps on purpose, then checks that the limits
// stop at the first gap and that option parsing obeys them. The tables are shared by the whole
// process, so SetUp clears them before loading its own rows and TearDown clears them again, which
// keeps these rows out of later tests.
class SimLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::ResetMasterDataTables();
    Json ages = Json::array();
    for (int age : {1, 2, 4}) ages.push_back({{"age", age}, {"name", "Age"}, {"money", 0}, {"sprite", "s"}});
    Json levels = Json::array();
    for (int level : {1, 2, 3, 5})
      levels.push_back({{"level", level},
                        {"meatRecovery", 0.2},
                        {"moneyMeatRecovery", 60},
                        {"heathBase", 100},
                        {"moneyHeathBase", 50}});
    Json units = Json::array();
    // Age 1 has two unit kinds, ages 2 and 4 have one each. The ages end at 2 because 3 is
    // missing, so the unit of age 4 must not be counted.
    for (int age : {1, 1, 2, 4})
      units.push_back({{"armyID", 1},
                       {"name", "U"},
                       {"age", age},
                       {"HP", 50},
                       {"rageAtk", 0.6},
                       {"atk", 6},
                       {"speed", 1.2},
                       {"durationSkill", 0.9},
                       {"MeatRequair", 2},
                       {"level", 1},
                       {"moneyUpgrade", 0},
                       {"sound", "club_hit"}});
    ASSERT_TRUE(EvolutionData::LoadFrom({{"data", ages}}));
    ASSERT_TRUE(UpgradeData::LoadFrom({{"UpgradeInfoList", levels}}));
    ASSERT_TRUE(ArmyData::LoadFrom({{"_armyInfos", units}, {"armyModels", Json::array()}}));
  }
  void TearDown() override { support::ResetMasterDataTables(); }
};

TEST_F(SimLimitsTest, CountTheAgesLevelsAndUnitsUpToTheFirstGap) {
  const SimLimits limits = SimLimits::FromTables();
  EXPECT_EQ(limits.ages, 2);
  EXPECT_EQ(limits.upgradeLevel, 3);
  EXPECT_EQ(limits.unitsOfAge, (std::vector<int>{2, 1}));
  EXPECT_EQ(limits.UnitsOf(1), 2);
  // UnitsOf takes an age counted from 1, while unitsOfAge starts at index 0. An age outside the
  // list gives 0.
  EXPECT_EQ(limits.UnitsOf(0), 0);
  EXPECT_EQ(limits.UnitsOf(3), 0);
}

TEST_F(SimLimitsTest, TheCommandLineIsHeldToTheLoadedTables) {
  EXPECT_EQ(SimOptions::Parse({"--age", "3"}).error(), "--age needs a whole number from 1 to 2, not \"3\"");
  EXPECT_EQ(SimOptions::Parse({"--food", "4"}).error(), "--food needs a whole number from 0 to 3, not \"4\"");
  // Two units would be fine for age 1, but age 2 has a single kind, so the range follows the
  // chosen age.
  EXPECT_EQ(SimOptions::Parse({"--age", "2", "--units", "2"}).error(),
            "--units needs a whole number from 1 to 1 (the unit kinds of age 2), not \"2\"");
  EXPECT_TRUE(SimOptions::Parse({"--age", "2", "--food", "3", "--hp", "3", "--units", "1"}));
  EXPECT_NE(SimOptions::Usage().find("player's age, 1 to 2"), std::string::npos);
}

}  // namespace
}  // namespace game
