// The command line and the local save: a failed write, a key that does not open the save, a
// refused key from the environment, and bringing a kept copy back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/json.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "engine/io/text_file.h"
#include "sdk/cli/sdk_commands.h"
#include "sdk/cli/zunbo_cli.h"
#include "support/cli_run.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Sixteen characters long, so it is accepted as a key and fails only because the save was written
// with another one.
constexpr const char* kOtherKey = "0123456789abcdef";

using support::CliRun;

// Runs several commands on one folder, so that what one run saves is there for the next. The login
// and save state held in memory is reset before each run, which leaves the files, the arguments
// and the environment to decide the outcome.
class ZunboCliSaveTest : public support::ZunboSdkTest {
 protected:
  ZunboCliSaveTest() : folder_(engine::DataDir::Get() / "save") {
    RegisterSdkCommands(cli_);
    // A command that has to wait hands over its condition, and the test's driver steps the loop
    // until it holds or the limit is reached.
    cli_.SetLoopRunner([this](const std::function<bool()>& done, double max) { return driver().RunUntil(done, max); });
  }
  // The variable belongs to the process, so it is cleared here even when an assertion has ended
  // the test early.
  ~ZunboCliSaveTest() override { ::unsetenv(DataSave::kKeyEnvironmentVariable); }

  /// One offline invocation on the test's data folder, as a separate process would see it.
  CliRun Run(std::vector<std::string> args, const std::string& folder = "") {
    ZunboLoginSupport::ResetForTests();
    DataSave::ResetForTests();
    // The global options go in front of the command words, and an empty folder argument selects
    // the fixture's own folder.
    args.insert(args.begin(), {"--offline", "--data-dir", folder.empty() ? folder_.string() : folder});
    return support::RunCli(cli_, args);
  }
  [[nodiscard]] std::string File() const { return engine::TextFile::Read(folder_ / "prefs.json").value(); }
  // Reads the coin back through the command itself, with key options placed before it. A dump that
  // does not succeed gives the word "refused", so a test can compare both outcomes as text.
  [[nodiscard]] std::string Coin(std::vector<std::string> key = {}) {
    key.insert(key.end(), {"save", "dump"});
    const CliRun dump = Run(key);
    return dump.status == ZunboCli::kOk ? engine::Json::parse(dump.out).value("Coin", "") : "refused";
  }

  ZunboCli cli_;
  std::filesystem::path folder_;
};

TEST_F(ZunboCliSaveTest, AWriteThatFailsFailsTheCommand) {
  const auto file = folder_.parent_path() / "a-file";
  // A regular file stands where the data folder should be, so the write fails without relying on
  // file permissions.
  std::ofstream(file) << "x";
  const CliRun run = Run({"coin", "add", "1"}, file.string());
  EXPECT_EQ(run.status, ZunboCli::kFailed);
  EXPECT_THAT(run.out, Not(HasSubstr("UPDATE_SUCCESS")));
  EXPECT_THAT(run.out, HasSubstr("could not be written"));
}

TEST_F(ZunboCliSaveTest, AKeyThatDoesNotOpenTheSaveChangesNothingUnlessAFreshSaveIsAsked) {
  ASSERT_EQ(Run({"coin", "add", "5"}).status, ZunboCli::kOk);
  // The whole file is compared later, so a refused run may not alter anything in it, not just the
  // coin.
  const std::string before = File();

  const CliRun refused = Run({"--save-key", kOtherKey, "coin", "add", "5"});
  EXPECT_EQ(refused.status, ZunboCli::kFailed);
  EXPECT_THAT(refused.err, HasSubstr("the save key does not open the local save"));
  EXPECT_EQ(File(), before);
  EXPECT_EQ(Coin({"--save-key", kOtherKey}), "refused");
  EXPECT_EQ(Coin(), "5");

  ASSERT_EQ(Run({"--save-key", kOtherKey, "--fresh-save", "coin", "add", "2"}).status, ZunboCli::kOk);
  // The fresh save starts from nothing: the coin is 2 and not 5 + 2 = 7.
  EXPECT_EQ(Coin({"--save-key", kOtherKey}), "2");
  EXPECT_EQ(Run({"save", "dump"}).status, ZunboCli::kFailed) << "the default key no longer opens the save";
}

TEST_F(ZunboCliSaveTest, SaveRestoreListsTheKeptCopiesAndBringsBackOneTheKeyOpens) {
  ASSERT_EQ(Run({"coin", "add", "5"}).status, ZunboCli::kOk);
  // This key cannot read the first save, so the run starts a new one and sets the old one aside
  // under the name that is listed next.
  ASSERT_EQ(Run({"--save-key", kOtherKey, "--fresh-save", "coin", "add", "2"}).status, ZunboCli::kOk);

  // Without a name the command only lists the copies, and tells for each whether the current key
  // opens it.
  const CliRun list = Run({"save", "restore"});
  EXPECT_EQ(list.status, ZunboCli::kOk);
  EXPECT_THAT(list.out, HasSubstr("_____DataSave.unreadable: opens with this key"));

  // This key opens the current save but not the copy, which was written with the default key. The
  // key is tested against the copy before anything is replaced.
  const CliRun wrong = Run({"--save-key", kOtherKey, "save", "restore", "_____DataSave.unreadable"});
  EXPECT_EQ(wrong.status, ZunboCli::kFailed);
  EXPECT_THAT(wrong.err, HasSubstr("the save key does not open \"_____DataSave.unreadable\""));
  EXPECT_EQ(Run({"save", "restore", "no-such-copy"}).status, ZunboCli::kFailed);
  EXPECT_EQ(Coin({"--save-key", kOtherKey}), "2") << "a refused restore changes nothing";

  const CliRun restored = Run({"save", "restore", "_____DataSave.unreadable"});
  EXPECT_EQ(restored.status, ZunboCli::kOk) << restored.err;
  EXPECT_EQ(Coin(), "5");
  // The fresh save it replaced is kept in turn, and opens with its own key.
  EXPECT_THAT(Run({"--save-key", kOtherKey, "save", "restore"}).out,
              HasSubstr("_____DataSave.unreadable.2: opens with this key"));
}

TEST_F(ZunboCliSaveTest, ARefusedKeyInTheEnvironmentIsAUsageErrorAndWritesNothing) {
  ASSERT_EQ(Run({"coin", "add", "5"}).status, ZunboCli::kOk);
  const std::string before = File();
  ::setenv(DataSave::kKeyEnvironmentVariable, "not sixteen", 1);
  const CliRun run = Run({"coin", "add", "1"});
  // A key of the wrong form is a usage error, whereas a well-formed key that does not open the
  // save gives kFailed.
  EXPECT_EQ(run.status, ZunboCli::kUsage);
  EXPECT_THAT(run.err, HasSubstr("ZUNBO_SAVE_KEY is refused"));
  // The message names the variable but not its value, which keeps key text out of terminals and
  // logs.
  EXPECT_THAT(run.err, Not(HasSubstr("not sixteen")));
  EXPECT_EQ(File(), before);
}

TEST_F(ZunboCliSaveTest, ACoinAddWritesThePreferencesAFewTimesNotOncePerValue) {
  ASSERT_EQ(Run({"coin", "add", "1"}).status, ZunboCli::kOk);
  // The counter keeps running across commands, so only the difference made by the second run is
  // measured; the first run, which creates the save, is left out.
  const auto writes = engine::PlayerPrefs::Writes();
  ASSERT_EQ(Run({"coin", "add", "1"}).status, ZunboCli::kOk);
  // One write each for the login's three values, the upload after it, the change and its upload.
  EXPECT_LE(engine::PlayerPrefs::Writes() - writes, 4u);
}

}  // namespace
}  // namespace zunbo
