/*
 * Feeds hand-built JSON to the master data tables through LoadFrom, then reads the rows back
 * through Instance and the lookup methods. The loaded tables are shared state, so the fixture
 * resets them around its tests, and asking for a table that was not loaded goes to the asset files
 * instead. Homes and evolutions hold only a sprite name, which is resolved against the sprite
 * table. LoadFrom reports failure only as false, so the tests of bad input read the reason from
 * the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/resources.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/home_data.h"
#include "game/masterdata/reward_meat_data.h"
#include "game/masterdata/sprite_data.h"
#include "game/masterdata/stage_data.h"
#include "game/masterdata/upgrade_data.h"
#include "support/master_data_reset.h"

namespace game {
namespace {

using engine::Json;

// Builds one complete, valid army row. The malformed-table test takes such rows and breaks a
// single field in each.
Json Unit(int id, const std::string& name, int age, int level) {
  return {{"armyID", id},     {"name", name},   {"age", age},        {"HP", 50},
          {"rageAtk", 0.6},   {"atk", 6},       {"speed", 1.2},      {"durationSkill", 0.9},
          {"MeatRequair", 2}, {"level", level}, {"moneyUpgrade", 0}, {"sound", "club_hit"}};
}

// armyUI is derived from the view: "Army/Slinger" becomes "ArmyUI/Army/Slinger", the text that the
// lookup test expects.
Json Model(int id, const std::string& view) {
  return {{"id", id},         {"armyView", view},           {"armyUI", "ArmyUI/" + view},
          {"skinName", "a"},  {"skinEnemyName", "a_enemy"}, {"animIdle", "idle"},
          {"animRun", "run"}, {"animAttack", "attack"}};
}

// The ids go in as comma-separated text, since splitting them is the job of ParseArmyIDs and not
// of the loader.
Json Stage(int stage, const std::string& ids) {
  return {{"Stage", stage}, {"Age", 1}, {"ArmyIDs", ids}, {"Count", 4}, {"Reward", 100 * stage}, {"Level", 1}};
}

// Every test starts and ends with no table cached, so fixtures never leak into other tests.
class MasterData : public ::testing::Test {
 protected:
  // Resetting before the test as well covers tables cached by a test outside this fixture.
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() { support::ResetMasterDataTables(); }
};

TEST_F(MasterData, ArmyLookupsTakeTheFirstMatchAndGiveNothingWithoutOne) {
  // Unit 1 and model 2 each appear twice with different contents, so the lookups show which of the
  // rows wins.
  ASSERT_TRUE(ArmyData::LoadFrom(
      {{"_armyInfos", {Unit(1, "Clubman", 1, 1), Unit(2, "Slinger", 1, 2), Unit(1, "Duplicate", 1, 3)}},
       {"armyModels", {Model(2, "Army/Slinger"), Model(2, "Army/Other")}}}));
  const ArmyData* table = ArmyData::Instance();
  ASSERT_NE(table, nullptr);
  // The duplicate row is kept in the list; it is only unreachable through the lookup by id.
  ASSERT_EQ(table->ArmyInfos().size(), 3u);
  ASSERT_NE(table->GetInfoByID(1), nullptr);
  EXPECT_EQ(table->GetInfoByID(1)->name, "Clubman");
  EXPECT_EQ(table->GetInfoByID(2)->level, 2);
  EXPECT_FLOAT_EQ(table->GetInfoByID(2)->rageAtk, 0.6f);
  EXPECT_EQ(table->GetInfoByID(3), nullptr);
  ASSERT_NE(table->GetModelByID(2), nullptr);
  EXPECT_EQ(table->GetModelByID(2)->armyView, "Army/Slinger");
  EXPECT_EQ(table->GetModelByID(2)->armyUI, "ArmyUI/Army/Slinger");
  // Units and models are matched separately: id 1 has a unit row but no model, and the table still
  // loads.
  EXPECT_EQ(table->GetModelByID(1), nullptr);
}

TEST_F(MasterData, InstanceKeepsTheLoadedTable) {
  // An empty array is a valid table, so Instance gives a pointer although there is no row behind
  // it.
  ASSERT_TRUE(UpgradeData::LoadFrom({{"UpgradeInfoList", Json::array()}}));
  const UpgradeData* first = UpgradeData::Instance();
  EXPECT_NE(first, nullptr);
  // Compares addresses, not contents: a second access has to return the cached object.
  EXPECT_EQ(UpgradeData::Instance(), first);
}

TEST_F(MasterData, HomeHPDependsOnTheTeam) {
  // The second row for age 2 holds 1 in both HP fields, so a lookup that took the last match would
  // show at once.
  ASSERT_TRUE(HomeData::LoadFrom({{"datas",
                                   {{{"age", 1}, {"baseHP", 600}, {"baseHPEnemy", 400}, {"sprite", "home_stone"}},
                                    {{"age", 2}, {"baseHP", 1000}, {"baseHPEnemy", 700}, {"sprite", "home_bronze"}},
                                    {{"age", 2}, {"baseHP", 1}, {"baseHPEnemy", 1}, {"sprite", "x"}}}}}));
  const HomeData* homes = HomeData::Instance();
  ASSERT_NE(homes, nullptr);
  EXPECT_EQ(homes->GetHPByAge(1, Team::Character), 600);
  EXPECT_EQ(homes->GetHPByAge(1, Team::Enemy), 400);
  EXPECT_EQ(homes->GetHPByAge(2, Team::Character), 1000);
  // Only Team::Enemy selects baseHPEnemy. Team::None gets baseHP, here 1000 and not 700.
  EXPECT_EQ(homes->GetHPByAge(2, Team::None), 1000);
  EXPECT_EQ(homes->GetHPByAge(2, Team::Enemy), 700);
  // An age without a row gives 0, which a caller cannot tell from a row that really holds 0 HP.
  EXPECT_EQ(homes->GetHPByAge(3, Team::Character), 0);
}

TEST_F(MasterData, SpritesAreFoundByExactName) {
  // Two names differ only in case and must stay apart, while the third row repeats the first name
  // and must never be reached.
  ASSERT_TRUE(SpriteData::LoadFrom({{"sprites",
                                     {{{"name", "home_stone"}, {"sprite", "sprites/home_stone.png"}},
                                      {{"name", "Home_Stone"}, {"sprite", "sprites/upper.png"}},
                                      {{"name", "home_stone"}, {"sprite", "sprites/second.png"}}}}}));
  EXPECT_EQ(SpriteData::GetSprite("home_stone"), "sprites/home_stone.png");
  EXPECT_EQ(SpriteData::GetSprite("Home_Stone"), "sprites/upper.png");
  EXPECT_EQ(SpriteData::GetSprite("HOME_STONE"), std::nullopt);
  EXPECT_EQ(SpriteData::GetSprite(""), std::nullopt);

  // Age 1 names a sprite that exists, age 2 names one that the sprite table lacks, and age 3 has
  // no home row. The last two failures look the same to the caller: nullopt.
  ASSERT_TRUE(HomeData::LoadFrom({{"datas",
                                   {{{"age", 1}, {"baseHP", 1}, {"baseHPEnemy", 1}, {"sprite", "home_stone"}},
                                    {{"age", 2}, {"baseHP", 1}, {"baseHPEnemy", 1}, {"sprite", "missing"}}}}}));
  EXPECT_EQ(HomeData::Instance()->GetSprite(1), "sprites/home_stone.png");
  EXPECT_EQ(HomeData::Instance()->GetSprite(2), std::nullopt);
  EXPECT_EQ(HomeData::Instance()->GetSprite(3), std::nullopt);

  // The capitalised name has to lead to upper.png, so an evolution row goes through the same
  // case-sensitive match.
  ASSERT_TRUE(EvolutionData::LoadFrom(
      {{"data", {{{"age", 1}, {"name", "Stone Age"}, {"money", 0}, {"sprite", "Home_Stone"}}}}}));
  EXPECT_EQ(EvolutionData::Instance()->data.at(0).GetSprite(), "sprites/upper.png");
}

TEST_F(MasterData, RewardMeatOfAMissingAgeIsZero) {
  // The later row for age 1 with 99 must stay hidden behind the first one with 10.
  ASSERT_TRUE(RewardMeatData::LoadFrom(
      {{"datas",
        {{{"Age", 1}, {"MeatReward", 10}}, {{"Age", 2}, {"MeatReward", 14}}, {{"Age", 1}, {"MeatReward", 99}}}}}));
  EXPECT_EQ(RewardMeatData::Instance()->GetRewardMeat(1), 10);
  EXPECT_EQ(RewardMeatData::Instance()->GetRewardMeat(2), 14);
  EXPECT_EQ(RewardMeatData::Instance()->GetRewardMeat(3), 0);
  EXPECT_EQ(RewardMeatData::Instance()->GetRewardMeat(0), 0);
}

TEST_F(MasterData, StagesRepeatInACycle) {
  ASSERT_TRUE(StageData::LoadFrom({{"data", {Stage(1, "1"), Stage(2, "1,2"), Stage(3, "1,2,3")}}}));
  const StageData* stages = StageData::Instance();
  ASSERT_NE(stages, nullptr);
  EXPECT_EQ(stages->CountStage(), 3);
  // levelMap counts from 0 and Stage from 1, so with three rows the stage is levelMap % 3 + 1.
  // Level 3 wraps to stage 1, and 3002 leaves a remainder of 2, which is stage 3.
  const struct {
    int levelMap;
    int stage;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 2}, {3 * 1000 + 2, 3}};
  for (const auto& c : cases) {
    // ASSERT ends the test here on null, because the next line dereferences the result.
    ASSERT_NE(stages->GetStage(c.levelMap), nullptr) << c.levelMap;
    EXPECT_EQ(stages->GetStage(c.levelMap)->Stage, c.stage) << c.levelMap;
  }
  // A negative level does not wrap backwards to the last stage; it has none.
  EXPECT_EQ(stages->GetStage(-1), nullptr);
}

TEST_F(MasterData, AnEmptyStageTableHasNoStage) {
  ASSERT_TRUE(StageData::LoadFrom({{"data", Json::array()}}));
  EXPECT_EQ(StageData::Instance()->CountStage(), 0);
  // With no rows the cycle has length 0 and there is nothing to wrap to, so even level 0 gives
  // null.
  EXPECT_EQ(StageData::Instance()->GetStage(0), nullptr);
}

TEST_F(MasterData, UpgradeLevelZeroHasNoRow) {
  ASSERT_TRUE(UpgradeData::LoadFrom(
      {{"UpgradeInfoList",
        {{{"level", 1}, {"meatRecovery", 0.5}, {"moneyMeatRecovery", 60}, {"heathBase", 100}, {"moneyHeathBase", 50}},
         {{"level", 2},
          {"meatRecovery", 1},
          {"moneyMeatRecovery", 120},
          {"heathBase", 200},
          {"moneyHeathBase", 100}}}}}));
  const UpgradeData* upgrades = UpgradeData::Instance();
  // The rows start at level 1, so a caller asking for level 0 must be ready for null, just as for
  // a level past the last row.
  EXPECT_EQ(upgrades->GetInfoByLevel(0), nullptr);
  ASSERT_NE(upgrades->GetInfoByLevel(1), nullptr);
  EXPECT_FLOAT_EQ(upgrades->GetInfoByLevel(1)->meatRecovery, 0.5f);
  // The JSON holds the integer 1 here and 0.5 in the row before: the field takes both forms.
  EXPECT_FLOAT_EQ(upgrades->GetInfoByLevel(2)->meatRecovery, 1.0f);
  EXPECT_EQ(upgrades->GetInfoByLevel(2)->heathBase, 200);
  EXPECT_EQ(upgrades->GetInfoByLevel(3), nullptr);
}

TEST(StageInfo, ArmyIDsAreParsedAtEveryComma) {
  // One bad item refuses the whole text, so "1,,2" gives nullopt and not a shorter list. Blanks
  // around a number and a leading sign are accepted, while 99999999999 does not fit a 32-bit int.
  const struct {
    const char* text;
    std::optional<std::vector<int>> ids;
  } cases[] = {{"4,5,6", std::vector<int>{4, 5, 6}},
               {"7", std::vector<int>{7}},
               {" 1, 2 ", std::vector<int>{1, 2}},
               {"-3,+4", std::vector<int>{-3, 4}},
               {"", std::nullopt},
               {"1,,2", std::nullopt},
               {"1,2,", std::nullopt},
               {"1;2", std::nullopt},
               {"x", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) {
    // ParseArmyIDs needs nothing but the ArmyIDs text, so no table is loaded.
    StageInfo stage;
    stage.ArmyIDs = c.text;
    EXPECT_EQ(stage.ParseArmyIDs(), c.ids) << '"' << c.text << '"';
  }
}

TEST_F(MasterData, AMalformedTableIsRefusedWithTheTableRowAndField) {
  engine::LogCapture capture;
  // Each broken row differs from a valid one in one field, so the expected message can only come
  // from that field.
  Json missing = Unit(1, "Clubman", 1, 1);
  missing.erase("HP");
  Json wrongType = Unit(2, "Slinger", 1, 2);
  wrongType["sound"] = 5;
  Json fraction = Unit(3, "Brute", 1, 3);
  fraction["atk"] = 5.5;
  Json huge = Unit(4, "Giant", 1, 3);
  // This is 2 to the power of 32. Cut down to 32 bits it would turn into a harmless-looking 0, so
  // the range has to be checked before narrowing.
  huge["HP"] = 4294967296LL;
  // The index in a message counts rows from 0: the row without HP follows a valid one and is
  // reported as [1].
  const struct {
    Json table;
    const char* message;
  } cases[] = {
      {Json::array(), "armyData: the asset is not a JSON object"},
      {{{"armyModels", Json::array()}}, "armyData._armyInfos: missing or not an array"},
      {{{"_armyInfos", {Unit(9, "Ok", 1, 1), missing}}, {"armyModels", Json::array()}},
       "armyData._armyInfos[1]: \"HP\" is missing"},
      {{{"_armyInfos", {wrongType}}, {"armyModels", Json::array()}}, "armyData._armyInfos[0]: \"sound\" is not a text"},
      {{{"_armyInfos", {fraction}}, {"armyModels", Json::array()}},
       "armyData._armyInfos[0]: \"atk\" is not a whole number"},
      {{{"_armyInfos", {huge}}, {"armyModels", Json::array()}},
       "armyData._armyInfos[0]: \"HP\" is out of the 32-bit range"},
      {{{"_armyInfos", Json::array()}, {"armyModels", {42}}}, "armyData.armyModels[0]: the row is not a JSON object"}};
  for (const auto& c : cases) {
    // Without this, a message left by an earlier case could satisfy the check.
    capture.Clear();
    EXPECT_FALSE(ArmyData::LoadFrom(c.table)) << c.message;
    EXPECT_TRUE(capture.ContainsError(c.message)) << c.message;
  }
}

TEST_F(MasterData, WholeNumbersWrittenWithAZeroFractionAreAccepted) {
  Json unit = Unit(1, "Clubman", 1, 1);
  // Stored as a floating-point JSON number, unlike the 50 from Unit. It is accepted because
  // nothing is lost, whereas 5.5 is refused in the test above.
  unit["HP"] = 50.0;
  ASSERT_TRUE(ArmyData::LoadFrom({{"_armyInfos", {unit}}, {"armyModels", Json::array()}}));
  EXPECT_EQ(ArmyData::Instance()->GetInfoByID(1)->HP, 50);
}

TEST_F(MasterData, AMissingAssetLeavesTheInstanceEmptyAndIsRetried) {
  // The asset root is shared by the whole program, so the old value is kept for restoring.
  const std::filesystem::path saved = engine::Resources::AssetRoot();
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "lanewar_masterdata_test_empty";
  std::filesystem::create_directories(empty);
  engine::Resources::SetAssetRoot(empty);
  engine::LogCapture capture;
  // EXPECT and not ASSERT: on a failure the test must still go on to restore the asset root below.
  EXPECT_EQ(StageData::Instance(), nullptr);
  EXPECT_EQ(SpriteData::GetSprite("home_stone"), std::nullopt);
  EXPECT_TRUE(capture.ContainsError("StageData"));

  // The asset appears later: the next access loads it.
  {
    // The inner block destroys the stream, so the file is flushed and closed before Instance reads
    // it.
    std::ofstream out(empty / "StageData.json");
    out << Json{{"data", {Stage(1, "1")}}}.dump();
  }
  const StageData* loaded = StageData::Instance();
  // The root is restored and the directory removed before the first ASSERT. An early return there
  // would otherwise leave later tests with the temporary root.
  engine::Resources::SetAssetRoot(saved);
  std::filesystem::remove_all(empty);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->CountStage(), 1);
}

}  // namespace
}  // namespace game
