// Deferred writing of the local save: one write at the end of the frame for all of its changes,
// at once on focus loss, pause, quit and when the SDK's root goes, and failures that reach
// whoever waits for the write.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/zunbo_core.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

// Adds a view of the file on disk to the SDK fixture, because with deferred writes the map in
// memory and the file differ until the frame ends.
class DataSaveDeferredTest : public support::ZunboSdkTest {
 protected:
  ~DataSaveDeferredTest() override {
    // Lifts the size limit that the failing-write test sets, which would otherwise make later
    // tests fail to save.
    engine::PlayerPrefs::SetMaxFileBytes(0);
    engine::Application::ResetForTests();
  }
  /// The value under `key` in the save as the preference file on disk holds it.
  static std::string OnDisk(const std::string& key) {
    // Reads the file again, so the answer is not taken from preferences still held in memory. The
    // distinct texts for no entry, an unreadable entry and a missing key make a failed comparison
    // explain itself.
    engine::PlayerPrefs::Reload();
    if (!engine::PlayerPrefs::HasKey(DataSave::kPrefsKey)) return "no save";
    const auto map = DataSave::Open(engine::PlayerPrefs::GetString(DataSave::kPrefsKey));
    if (!map.ok()) return "unreadable: " + map.error();
    const auto it = map.value().find(key);
    return it == map.value().end() ? "absent" : it->second;
  }
};

// Four setter calls, two of them to the same key and one inside a batch, must end in one write
// that holds the last value of each key.
TEST_F(DataSaveDeferredTest, TheChangesOfAFrameAreWrittenOnceAtItsEnd) {
  DataSave::DeferWrites();
  const auto writes = DataSave::Writes();
  EXPECT_TRUE(DataSave::SetInt("Coin", 1));
  {
    // Closing a batch normally writes its changes. While writes are deferred it must leave them to
    // the frame as well.
    DataSave::Batch batch;
    DataSave::SetInt("Exp", 2);
  }
  DataSave::SetInt("Coin", 3);
  EXPECT_EQ(DataSave::Writes(), writes);
  EXPECT_TRUE(DataSave::IsDirty());
  EXPECT_EQ(OnDisk("Coin"), "no save") << "nothing is on disk before the frame ends";
  Frames(1);
  EXPECT_EQ(DataSave::Writes(), writes + 1);
  EXPECT_FALSE(DataSave::IsDirty());
  EXPECT_EQ(OnDisk("Coin"), "3");
  EXPECT_EQ(OnDisk("Exp"), "2");
  EXPECT_TRUE(DataSave::SetInt("Coin", 3));
  EXPECT_FALSE(DataSave::IsDirty()) << "the value already saved changes nothing";
  Frames(3);
  EXPECT_EQ(DataSave::Writes(), writes + 1) << "frames without changes write nothing";
  EXPECT_TRUE(DataSave::SetString("Note", ""));
  EXPECT_TRUE(DataSave::IsDirty()) << "a new key is a change even when its value is empty";
}

// A task can store values just before the frame's write so that they need no write of their own.
TEST_F(DataSaveDeferredTest, ATaskBeforeTheFrameWriteJoinsItsChangesToThatWriteOnce) {
  EXPECT_FALSE(DataSave::RunBeforeFrameWrite([] { DataSave::SetInt("Exp", 1); }))
      << "writes are immediate: there is no frame's write to join";
  DataSave::DeferWrites();
  const auto writes = DataSave::Writes();
  int runs = 0;
  DataSave::SetInt("Coin", 1);
  ASSERT_TRUE(DataSave::RunBeforeFrameWrite([&] {
    ++runs;
    EXPECT_EQ(OnDisk("Coin"), "no save") << "the task runs before the write";
    DataSave::SetInt("Exp", 2);
    // Thrown after the task stored Exp, and that change must still be part of the write.
    throw std::runtime_error("a failing task is logged, the write still happens");
  }));
  Frames(1);
  EXPECT_EQ(DataSave::Writes(), writes + 1);
  EXPECT_EQ(OnDisk("Exp"), "2");
  // A task alone is enough to make a frame write what it stores; each task runs once.
  ASSERT_TRUE(DataSave::RunBeforeFrameWrite([&] {
    ++runs;
    DataSave::SetInt("Exp", 3);
  }));
  // The second frame shows that a finished task is not run again and causes no further write.
  Frames(2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(DataSave::Writes(), writes + 2);
  EXPECT_EQ(OnDisk("Exp"), "3");
  ASSERT_TRUE(DataSave::RunBeforeFrameWrite([&] { ++runs; }));
  (void)DataSave::StopDeferring();
  Frames(1);
  EXPECT_EQ(runs, 2) << "a task still waiting when deferring stops is dropped";
}

// A failure has to be visible in three places: the awaiter's result, LastWriteError and the dirty
// flag.
TEST_F(DataSaveDeferredTest, AFailedWriteReachesItsAwaiterAndIsTriedAgainWithTheNextChange) {
  DataSave::DeferWrites();
  engine::PlayerPrefs::SetMaxFileBytes(8);  // no preference file fits: every write fails
  engine::LogCapture log;
  DataSave::SetInt("Coin", 1);
  auto written = DataSave::WhenWritten();
  EXPECT_FALSE(written.IsDone()) << "the write waits for the end of the frame";
  // Waiting lets the frame end, which is when the write is attempted and fails.
  const engine::Result<bool> outcome = Await(written);
  ASSERT_FALSE(outcome.ok());
  EXPECT_NE(outcome.error().find("could not be written"), std::string::npos) << outcome.error();
  EXPECT_EQ(DataSave::LastWriteError(), outcome.error());
  EXPECT_TRUE(DataSave::IsDirty()) << "the change stays in memory";

  // Drops the refusal already logged, so that the next check sees only what the idle frames add.
  log.Clear();
  Frames(3);
  EXPECT_FALSE(log.ContainsError("save refused")) << "a failed write is not retried every frame";

  engine::PlayerPrefs::SetMaxFileBytes(0);
  const auto writes = DataSave::Writes();
  // A new change is what triggers the next attempt. The write then carries the whole map,
  // including the Coin value that failed before.
  DataSave::SetInt("Exp", 2);
  Frames(1);
  EXPECT_EQ(DataSave::Writes(), writes + 1);
  EXPECT_TRUE(DataSave::LastWriteError().empty());
  EXPECT_EQ(OnDisk("Coin"), "1") << "the change whose write failed is written with the next one";
}

// A frame's write leaves the folder entry still to be flushed, so FlushPending has work to do even
// though nothing is dirty.
TEST_F(DataSaveDeferredTest, ADurableMomentAfterAFrameWriteFlushesTheFolderAndReportsItsFailure) {
  DataSave::DeferWrites();
  DataSave::SetInt("Coin", 1);
  Frames(1);
  ASSERT_FALSE(DataSave::IsDirty());
  const auto folder = engine::DataDir::Get();
  const auto moved = folder.string() + ".moved";
  std::filesystem::rename(folder, moved);  // the folder the frame wrote into is gone
  const auto synced = DataSave::FlushPending();
  // The folder is moved back before the first assertion, so a failed check cannot leave the test's
  // folder under another name.
  std::filesystem::rename(moved, folder);
  ASSERT_FALSE(synced.ok());
  EXPECT_NE(synced.error().find("cannot flush the folder"), std::string::npos) << synced.error();
  // The failed flush is not forgotten: once the folder is back, the next call succeeds.
  EXPECT_TRUE(DataSave::FlushPending().ok()) << "the folder is flushed now";
}

TEST_F(DataSaveDeferredTest, ChangesDiscardedBeforeTheirWriteFailTheirTicket) {
  DataSave::DeferWrites();
  DataSave::SetInt("Coin", 1);
  const DataSave::WriteTicket ticket = DataSave::RequestWrite();
  EXPECT_FALSE(DataSave::IsWritten(ticket));
  EXPECT_FALSE(DataSave::WriteOutcome(ticket).ok()) << "not written yet";
  DataSave::DeleteAll();
  // IsWritten means that the ticket is settled, not that its data reached the disk. WriteOutcome
  // tells the two apart.
  EXPECT_TRUE(DataSave::IsWritten(ticket));
  const auto outcome = DataSave::WriteOutcome(ticket);
  ASSERT_FALSE(outcome.ok());
  EXPECT_NE(outcome.error().find("discarded"), std::string::npos) << outcome.error();
  EXPECT_TRUE(DataSave::WriteOutcome(DataSave::RequestWrite()).ok()) << "nothing pending: nothing to wait for";
}

// Each moment may be the last chance to save, so none of them waits for the frame to end.
TEST_F(DataSaveDeferredTest, FocusLossPauseQuitAndTheEndOfTheSdkWriteAtOnce) {
  const std::vector<std::pair<const char*, std::function<void()>>> moments = {
      {"focus lost", [] { engine::Application::RaiseFocus(false); }},
      {"paused", [] { engine::Application::RaisePause(true); }},
      {"quitting", [] { engine::Application::RaiseQuitting(); }},
      {"SDK root destroyed", [] { engine::MainLoop::Reset(); }},
  };
  int coin = 0;
  for (const auto& [name, moment] : moments) {
    SCOPED_TRACE(name);
    // Set up again in each pass, because the last moment destroys the SDK's root and with it the
    // deferring.
    ZunboCore::CreatePlugin();
    ASSERT_TRUE(DataSave::DefersWrites());
    // The number grows each time, since storing the value already saved would not be a change and
    // nothing would be written.
    DataSave::SetInt("Coin", ++coin);
    const auto writes = DataSave::Writes();
    moment();
    EXPECT_EQ(DataSave::Writes(), writes + 1);
    EXPECT_EQ(OnDisk("Coin"), std::to_string(coin));
  }
  EXPECT_FALSE(DataSave::DefersWrites()) << "without the SDK's root every change is written at once";
  const auto writes = DataSave::Writes();
  EXPECT_TRUE(DataSave::SetInt("Coin", 9));
  // With deferring over, the write has already happened when the setter returns.
  EXPECT_EQ(DataSave::Writes(), writes + 1);
}

}  // namespace
}  // namespace zunbo
