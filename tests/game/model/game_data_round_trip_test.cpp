// The player's progress saved on one run comes back on the next: from the local save, and from
// the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/game_data_fixture.h"

namespace game {
namespace {

using Http = zunbo::ZunboConstants::Http;

/// What the next run starts from.
enum class NextRun {
  SameSaveNoServer,      ///< the same data folder, the server unreachable
  SameSaveWithServer,    ///< the same data folder, the same server
  FreshFolderSameDevice  ///< an empty data folder (reinstall) on the same device, the same server
};

const char* NextRunName(NextRun run) {
  switch (run) {
    case NextRun::SameSaveNoServer: return "SameSaveNoServer";
    case NextRun::SameSaveWithServer: return "SameSaveWithServer";
    case NextRun::FreshFolderSameDevice: return "FreshFolderSameDevice";
  }
  return "Unknown";
}
void PrintTo(NextRun run, std::ostream* out) { *out << NextRunName(run); }

/// A new empty data folder holding only this device's identifier, installed until destroyed.
class ReinstalledDataDir {
 public:
  ReinstalledDataDir()
      : previous_(engine::DataDir::Get()),
        path_(std::filesystem::temp_directory_path() /
              ("lanewar-reinstall-" + engine::crypto::ToHex(engine::crypto::RandomBytes(8)))) {
    std::filesystem::create_directories(path_);
    std::filesystem::copy_file(previous_ / "device_id", path_ / "device_id");
    engine::DataDir::Set(path_);
  }
  ~ReinstalledDataDir() {
    engine::DataDir::Set(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ReinstalledDataDir(const ReinstalledDataDir&) = delete;
  ReinstalledDataDir& operator=(const ReinstalledDataDir&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

class GameDataRoundTrip : public support::GameDataTest, public testing::WithParamInterface<NextRun> {
 protected:
  /// The process ends: nothing of the run stays in memory.
  void EndProcess() {
    support::ResetGameDataForTests();
    zunbo::ZunboLoginSupport::ResetForTests();
    zunbo::DataSave::ResetForTests();
    engine::PlayerPrefs::Reload();
  }
};

TEST_P(GameDataRoundTrip, ProgressSavedWithSaveAllComesBackOnTheNextRun) {
  server().PutAccount(Account(/*coin=*/100, /*money=*/12, /*exp=*/3, /*levelMapCurrent=*/0));
  LogInThroughFacade();
  // The profile made at login uploads itself once; let that finish first, so that it cannot
  // overtake the upload of the progress below.
  driver().RunUntil([&] { return server().Count(Http::User, "PUT") >= 1; }, 30);
  Frames(2);
  Player& before = player();
  before.Coin() = 640;
  before.Exp() = 21;
  before.levelMapCurrent() = 6;
  before.Age() = 2;
  before.FoodUpgrade() = 1;
  before.HpBaseUpgrade() = 2;
  before.Research() = 5;
  ArmyUnlockVM::Instance().Load();  // the records of age 2
  ArmyUnlockVM::Instance().GetModels().at(2)->isOpen() = true;
  before.SaveAll();
  RunFor(61);  // the uploads go out (the direct one and the delayed one a minute after the change)
  const auto uploaded = server().Account(zunbo::AppIdentity::DeviceUniqueIdentifier());
  ASSERT_TRUE(uploaded.has_value());
  ASSERT_EQ(uploaded->coin, 640);

  EndProcess();
  std::unique_ptr<ReinstalledDataDir> reinstalled;
  if (GetParam() == NextRun::SameSaveNoServer) server().Stop();
  if (GetParam() == NextRun::FreshFolderSameDevice) reinstalled = std::make_unique<ReinstalledDataDir>();

  const auto login = Await(zunbo::ZunboSupport::LoginAsync());
  ASSERT_EQ(login.isSuccess, GetParam() != NextRun::SameSaveNoServer) << login.ToString();

  Player& after = player();
  EXPECT_EQ(after.Coin().Value(), 640);
  EXPECT_EQ(after.Exp().Value(), 21);
  EXPECT_EQ(after.levelMapCurrent().Value(), 6);
  EXPECT_EQ(after.Gem().Value(), 12);
  EXPECT_EQ(after.Age().Value(), 2);
  EXPECT_EQ(after.FoodUpgrade().Value(), 1);
  EXPECT_EQ(after.HpBaseUpgrade().Value(), 2);
  EXPECT_EQ(after.Research().Value(), 5);
  const auto& records = ArmyUnlockVM::Instance().GetModels();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->armyID, 4);
  EXPECT_TRUE(records[0]->isOpen().Value());
  EXPECT_FALSE(records[1]->isOpen().Value());
  EXPECT_TRUE(records[2]->isOpen().Value());
  reinstalled.reset();
}

INSTANTIATE_TEST_SUITE_P(Runs, GameDataRoundTrip,
                         testing::Values(NextRun::SameSaveNoServer, NextRun::SameSaveWithServer,
                                         NextRun::FreshFolderSameDevice),
                         [](const testing::TestParamInfo<NextRun>& test) { return NextRunName(test.param); });

}  // namespace
}  // namespace game
