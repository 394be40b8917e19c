/*
 * Checks how the list of unlockable units is filled for an age, replaced by another age, read from
 * stored JSON and written back. Tests that call Instance() go through the shared DataManager and
 * the player's age, while tests with a local view model fill it by calling Load or ToOject
 * themselves. The two helpers turn the models into plain lists of ids and open flags, so order is
 * compared along with content.
 */
#include "game/viewmodel/army_unlock_vm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "game/common/data_manager.h"
#include "game/model/army.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"
#include "support/game_data_fixture.h"

namespace game {
namespace {

struct Notices {
  std::vector<BindingStatus> seen;
  // Keeps only the status, since the order of removals and additions is what gets compared.
  void OnBind(std::shared_ptr<Army> /*army*/, BindingStatus status) { seen.push_back(status); }
};

std::vector<int> IdsOf(const ArmyUnlockVM& vm) {
  std::vector<int> ids;
  for (const auto& army : vm.GetModels()) ids.push_back(army->armyID);
  return ids;
}

std::vector<bool> OpenFlagsOf(const ArmyUnlockVM& vm) {
  std::vector<bool> flags;
  for (const auto& army : vm.GetModels()) flags.push_back(army->isOpen().Value());
  return flags;
}

// Resets on both sides of a test because DataManager and the shared view models outlive it: an age
// of 3 or stored records left behind would change what the next Instance() loads.
class ArmyUnlockVMTest : public ::testing::Test {
 protected:
  ArmyUnlockVMTest() { support::ResetGameDataForTests(); }
  ~ArmyUnlockVMTest() override { support::ResetGameDataForTests(); }
};

TEST_F(ArmyUnlockVMTest, AFreshGameAtAgeOneUnlocksExactlyTheLevelOneUnitsAndIsStored) {
  ArmyUnlockVM& vm = ArmyUnlockVM::Instance();
  EXPECT_EQ(IdsOf(vm), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(OpenFlagsOf(vm), (std::vector<bool>{true, false, false}));
  for (const auto& army : vm.GetModels()) {
    EXPECT_EQ(army->team, Team::Character);
    EXPECT_FALSE(army->name.empty());
  }
  EXPECT_EQ(DataManager::Instance().GetValue<ArmyUnlockVM>("ArmyUnlock").get(), &vm);
  EXPECT_EQ(&ArmyUnlockVM::Instance(), &vm);
}

TEST_F(ArmyUnlockVMTest, FromObjectWritesIdAndFlagOfEachRecordInOrder) {
  ArmyUnlockVM vm;
  vm.ToOject(engine::Json::parse(R"([{"id": 2, "isOpen": true}, {"id": 1, "isOpen": false}])"));
  EXPECT_EQ(vm.FromObject().dump(), R"([{"id":2,"isOpen":true},{"id":1,"isOpen":false}])");
}

TEST_F(ArmyUnlockVMTest, LoadRemovesEveryOldRecordBeforeAddingTheNewOnes) {
  ArmyUnlockVM vm;
  vm.Load(1);
  // This copy of the list holds the old units alive, so their destroy mark can still be read after
  // Load has dropped them.
  const auto old = vm.GetModels();
  Notices notices;
  // Bound after the first Load, so its three additions are not among the recorded notices.
  vm.OnBind({&notices, &Notices::OnBind});

  vm.Load(2);

  using S = BindingStatus;
  EXPECT_EQ(notices.seen, (std::vector<S>{S::Remove, S::Remove, S::Remove, S::Add, S::Add, S::Add}));
  for (const auto& army : old) EXPECT_TRUE(army->IsDestroy());
  EXPECT_EQ(IdsOf(vm), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(OpenFlagsOf(vm), (std::vector<bool>{true, false, false}));
}

TEST_F(ArmyUnlockVMTest, LoadWithoutAnAgeFollowsThePlayer) {
  // Writes the age into the shared player, which Load without an argument then reads: age 3 gives
  // units 7 to 9.
  PlayerVM::Instance().Player()->Age() = 3;
  ArmyUnlockVM vm;
  vm.Load();
  EXPECT_EQ(IdsOf(vm), (std::vector<int>{7, 8, 9}));
}

TEST_F(ArmyUnlockVMTest, AStoredArrayIsLoadedAsStoredWhateverTheAge) {
  // Must be set before the first Instance() call of this test, which loads from it. Of the three
  // records, 8 is kept open, 99 is dropped with a log line, and 7 has no flag and so counts as
  // closed.
  DataManager::Instance().jdatas = engine::Json::parse(
      R"({"ArmyUnlock": [{"id": 8, "isOpen": true}, {"id": 99, "isOpen": true}, {"id": 7}]})");
  engine::LogCapture log;
  ArmyUnlockVM& vm = ArmyUnlockVM::Instance();  // the player is at age 1
  EXPECT_EQ(IdsOf(vm), (std::vector<int>{8, 7}));
  EXPECT_EQ(OpenFlagsOf(vm), (std::vector<bool>{true, false}));
  EXPECT_TRUE(log.Contains("no unit for the stored record"));  // unit 99 does not exist
}

}  // namespace
}  // namespace game
