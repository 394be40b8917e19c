// The profile's local operations and the offline server against the local save: a write that
// fails fails the operation, and each operation writes the save once.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/profile/zunbo_user_server_sync.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/server/fake_server.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using Operation = std::function<engine::Task<ZunboResultRequest>(ZunboUser&)>;

/// A whole-profile upload as the offline server receives it.
constexpr const char* kUpload = R"({"coin": 3, "exp": 1, "levelMapCurrent": 1, "highRecord": 1, "gameData": ""})";

class LocalSaveOperationsTest : public support::ZunboSdkTest {
 protected:
  LocalSaveOperationsTest() {
    ZunboUser::SetServerSync({[](ZunboUser&) {}, [](ZunboUser&) {}});
  }
  ~LocalSaveOperationsTest() override { ZunboUser::SetServerSync({}); }
  /// Points the data folder at a file, so that no write can succeed.
  void BreakTheDataFolder() {
    const auto file = engine::DataDir::Get() / "a-file";
    std::ofstream(file) << "x";
    engine::DataDir::Set(file);
  }

  const std::vector<std::pair<const char*, Operation>> operations_ = {
      {"AddCoinAsync", [](ZunboUser& u) { return u.AddCoinAsync(1); }},
      {"AddExpAsync", [](ZunboUser& u) { return u.AddExpAsync(1); }},
      {"SetLevelMapCurrentAsync", [](ZunboUser& u) { return u.SetLevelMapCurrentAsync(1); }},
      {"SetHighRecordAsync", [](ZunboUser& u) { return u.SetHighRecordAsync(9); }},
      {"SaveDataAsync", [](ZunboUser& u) { return u.SaveDataAsync("{}"); }},
  };
};

TEST_F(LocalSaveOperationsTest, ALocalChangeThatCannotBeWrittenFailsTheOperation) {
  ZunboUser user;
  BreakTheDataFolder();
  for (const auto& [name, operation] : operations_) {
    SCOPED_TRACE(name);
    const ZunboResultRequest result = Await(operation(user));
    EXPECT_FALSE(result.isSuccess);
    EXPECT_NE(result.message.find("could not be written"), std::string::npos) << result.ToString();
  }
  const auto answer = engine::Json::parse(FakeServer::Instance().GetFakeUrl(ZunboConstants::Http::User, kUpload));
  EXPECT_FALSE(answer.value("isSuccess", true)) << answer;
}

TEST_F(LocalSaveOperationsTest, EachOperationWritesTheLocalSaveOnce) {
  auto writes = engine::PlayerPrefs::Writes();
  ZunboUser user;  // seeds the save with eight values
  EXPECT_EQ(engine::PlayerPrefs::Writes(), writes + 1);
  for (const auto& [name, operation] : operations_) {
    SCOPED_TRACE(name);
    writes = engine::PlayerPrefs::Writes();
    EXPECT_TRUE(Await(operation(user)).isSuccess);
    EXPECT_EQ(engine::PlayerPrefs::Writes(), writes + 1);
  }
  writes = engine::PlayerPrefs::Writes();
  (void)FakeServer::Instance().GetFakeUrl(ZunboConstants::Http::User, kUpload);
  EXPECT_EQ(engine::PlayerPrefs::Writes(), writes + 1) << "the offline server's whole-profile upload";
}

TEST_F(LocalSaveOperationsTest, DeferredOperationsOfOneFrameShareOneWriteThatDecidesTheirResults) {
  ZunboUser user;
  DataSave::DeferWrites();
  config().isFakeServer = true;
  const auto run = [&] {
    std::vector<engine::Task<ZunboResultRequest>> started;
    for (const auto& [name, operation] : operations_) started.push_back(operation(user));
    auto upload = ZunboHttpSupport::SendRequest(ZunboConstants::Http::User, "PUT", kUpload,
                                                ZunboConstants::Http::DefaultTimeout);
    for (const auto& task : started) EXPECT_FALSE(task.IsDone()) << "an answer waits for the write";
    std::vector<ZunboResultRequest> results;
    for (auto& task : started) results.push_back(Await(task));
    const auto answer = engine::Json::parse(Await(upload).text);
    return std::make_pair(results, answer);
  };

  const auto writes = DataSave::Writes();
  const auto [kept, answer] = run();
  for (const auto& result : kept) EXPECT_TRUE(result.isSuccess) << result.ToString();
  EXPECT_TRUE(answer.value("isSuccess", false)) << answer;
  EXPECT_EQ(DataSave::Writes(), writes + 1) << "five changes and an offline upload in one frame, one write";

  engine::PlayerPrefs::SetMaxFileBytes(8);  // no preference file fits: the write fails
  const auto [lost, refusal] = run();
  engine::PlayerPrefs::SetMaxFileBytes(0);
  for (const auto& result : lost) {
    EXPECT_FALSE(result.isSuccess);
    EXPECT_NE(result.message.find("could not be written"), std::string::npos) << result.ToString();
  }
  EXPECT_FALSE(refusal.value("isSuccess", true)) << refusal;
  EXPECT_EQ(refusal["success"].value("code", ""), "SAVE_FAILED") << refusal;
}

TEST_F(LocalSaveOperationsTest, OfflineUploadsJoinTheWriteOfTheFrameOfTheirChanges) {
  ZunboUser::SetServerSync({});
  InstallZunboUserServerSync();  // the delayed upload after a change and the upload after creation
  config().isFakeServer = true;
  ZunboUser user;
  DataSave::DeferWrites();
  Frames(1);
  const auto onDisk = [](const std::string& key) {
    engine::PlayerPrefs::Reload();
    const auto map = DataSave::Open(engine::PlayerPrefs::GetString(DataSave::kPrefsKey));
    return map.ok() && map.value().count(key) ? map.value().at(key) : "absent";
  };
  const auto writes = DataSave::Writes();
  // Two whole-profile uploads in one frame: the second does not wait for the first's answer.
  user.SetCoin(5);
  auto first = user.SaveAllAsync();
  user.SetCoin(7);
  user.SetLevelMapCurrent(2);
  auto second = user.SaveAllAsync();
  Frames(1);
  EXPECT_EQ(DataSave::Writes(), writes + 1);
  EXPECT_EQ(onDisk("__coin"), "7");
  EXPECT_EQ(onDisk("__levelMapCurrent"), "2");
  EXPECT_TRUE(Await(first).isSuccess);
  EXPECT_TRUE(Await(second).isSuccess);
  // A change alone: its upload goes out at the end of its frame, in that frame's write.
  user.SetExp(4);
  Frames(1);
  EXPECT_EQ(DataSave::Writes(), writes + 2);
  EXPECT_EQ(onDisk("Exp"), "4");
  EXPECT_EQ(onDisk("__exp"), "4") << "the offline server's copy";
  RunFor(65.0);
  EXPECT_EQ(DataSave::Writes(), writes + 2) << "no upload is left for later";
  user.SetExp(6);  // the next change calls for an upload of its own again
  Frames(1);
  EXPECT_EQ(onDisk("__exp"), "6");
  user.SetExp(8);
  (void)DataSave::StopDeferring();  // drops the upload waiting for the frame's end
  DataSave::DeferWrites();
  user.SetExp(9);
  Frames(1);
  EXPECT_EQ(onDisk("__exp"), "9") << "a dropped upload leaves later changes their own";
}

}  // namespace
}  // namespace zunbo
