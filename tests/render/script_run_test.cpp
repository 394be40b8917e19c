// `lanewar --script`: the repository's play scripts and the tool's own behaviour, run in-process
// through the game's command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/loop/main_loop.h"
#include "render/game_app.h"
#include "sdk/cli/sdk_commands.h"
#include "sdk/cli/zunbo_cli.h"
#include "support/dev_server_harness.h"
#include "support/png_reader.h"
#include "support/temp_data_dir.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(LANEWAR_SOURCE_DIR) / "tests" / "scripts";

// The code starts at -1, which none of the tests expects: they look for 0 when the script played
// through, 1 when a line of it failed and 2 when nothing was started.
struct ScriptResult {
  int code = -1;
  std::vector<std::string> lines;
  std::string err;
};

// Runs the game in this process with `more` placed after the script arguments, then cuts its
// standard output into lines for InOrder and LastCoins. Error output stays one string, because the
// tests search it for parts of messages.
ScriptResult Play(const std::filesystem::path& script, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--script", script.string()};
  args.insert(args.end(), more.begin(), more.end());
  std::ostringstream out, err;
  ScriptResult result;
  result.code = render::RunGame(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  result.err = err.str();
  return result;
}

std::filesystem::path Write(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  const auto file = dir / name;
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the path is returned. Opening it also empties an older file, which lets one name serve
  // several cases in turn.
  std::ofstream(file) << text;
  return file;
}

/// Whether `wanted` appear in `lines` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // Index of the next wanted line. A printed line moves it on by one at most, so a text wanted
  // twice must be printed twice: for "screen home", "coins 0", "screen home" the index goes 1, 2,
  // 3 and the second "screen home" has to come after the coins. An empty list succeeds at once.
  std::size_t next = 0;
  for (const std::string& line : lines)
    if (next < wanted.size() && line == wanted[next]) ++next;
  if (next == wanted.size()) return ::testing::AssertionSuccess();
  // Here `next` is still inside `wanted` and points at the first line that was not found, though
  // that line may have been printed too early.
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return ::testing::AssertionFailure() << "missing \"" << wanted[next] << "\" in order; printed:" << all;
}

/// The last "coins N" line's N, or -1.
int LastCoins(const std::vector<std::string>& lines) {
  // Later lines overwrite earlier ones, so "coins 0" followed by "coins 120" gives 120; the number
  // starts after the six characters of "coins ".
  int coins = -1;
  for (const std::string& line : lines)
    if (line.rfind("coins ", 0) == 0) coins = std::stoi(line.substr(6));
  return coins;
}

/// Prepares a data folder the way a person does, with the SDK command line on the offline server
/// (`zunbo --offline --data-dir DIR coin add 100`, ...).
void PrepareSave(const std::filesystem::path& folder, const std::vector<std::vector<std::string>>& commands) {
  // Each command gets a driver and a command line of its own, as separate calls of the tool would,
  // and the data folder carries the result from one to the next. With no commands the folder is
  // not touched.
  for (const auto& command : commands) {
    engine::HeadlessDriver driver;
    zunbo::ZunboCli cli;
    zunbo::RegisterSdkCommands(cli);
    // The command line has no loop of its own here: it hands over a condition and a time limit,
    // and the driver runs until one of them is met.
    cli.SetLoopRunner([&driver](const std::function<bool()>& done, double max) { return driver.RunUntil(done, max); });
    std::vector<std::string> args{"--offline", "--data-dir", folder.string()};
    args.insert(args.end(), command.begin(), command.end());
    std::ostringstream out, err;
    ASSERT_EQ(cli.Run(args, out, err), zunbo::ZunboCli::kOk) << err.str();
    // The main loop is shared by the process, so it is reset before the next command or the game
    // that Play starts.
    engine::MainLoop::Reset();
  }
}

/// Sets an environment variable for the test's length.
class WithEnv {
 public:
  WithEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may change or free the text getenv points to.
    if (const char* v = std::getenv(name)) saved_ = v;
    setenv(name, value.c_str(), 1);
  }
  ~WithEnv() {
    // An empty optional means the variable did not exist, which is not the same as an empty value,
    // so it is removed again instead of being set to "".
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; a string literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

/// A repository script, the save it is played on, and the lines it must print in this order.
struct RepositoryScript {
  const char* file;
  // SDK commands to run first, one argument list each; an empty list plays the script on a folder
  // that does not exist yet.
  std::vector<std::vector<std::string>> prepare;
  std::vector<std::string> lines;
};

TEST(ScriptRun, TheRepositoryScriptsPlayThroughAndReportEveryStep) {
  // The coin lines follow from the save and the reward. A win pays 120, so an empty save ends at
  // 120 and a tripled reward at 360. With 100 coins prepared, the upgrade leaves 40 and the win
  // makes it 160. A failed video still leaves the plain 120.
  const std::vector<RepositoryScript> scripts{
      {"win_first_battle.play",
       {},
       {"screen login", "screen home", "coins 0", "gems 0", "map 1", "popup Popup_ReadyStart", "screen battle",
        "closed Popup_ReadyStart", "popup Popup_Win", "map 2", "closed Popup_Win", "coins 120", "screen home"}},
      {"upgrade_then_win.play",
       {{"coin", "add", "100"}},
       {"screen login", "screen home", "coins 100", "gems 0", "map 1", "screen upgrade", "coins 40", "screen home",
        "popup Popup_ReadyStart", "screen battle", "popup Popup_Win", "map 2", "closed Popup_Win", "coins 160",
        "screen home"}},
      {"research_with_gems.play",
       {{"money", "add", "500"}},
       {"screen login", "screen home", "coins 0", "gems 500", "map 1", "screen research", "gems 480",
        "popup Popup_InfoResearch", "closed Popup_InfoResearch", "screen home"}},
      {"triple_reward_video.play",
       {},
       {"screen home", "popup Popup_Win", "closed Popup_Win", "popup Popup_ReadyStart", "coins 360", "screen home"}},
      {"video_fails.play",
       {},
       {"screen home", "popup Popup_Win", "popup Popup_Notication", "closed Popup_Notication", "closed Popup_Win",
        "coins 120", "screen home"}},
  };
  for (const RepositoryScript& script : scripts) {
    support::TempDataDir dir;
    const auto save = dir.path() / "save";
    PrepareSave(save, script.prepare);
    const ScriptResult run = Play(kScripts / script.file, {"--data-dir", save.string()});
    ASSERT_EQ(run.code, 0) << script.file << ": " << run.err;
    EXPECT_TRUE(InOrder(run.lines, script.lines)) << script.file;
    // A text may come back later, as "screen home" does, but not in two lines running. Starting at
    // 1 also covers a run that printed nothing.
    for (std::size_t i = 1; i < run.lines.size(); ++i)
      EXPECT_NE(run.lines[i], run.lines[i - 1]) << script.file << ": printed twice";
  }
}

TEST(ScriptRun, ScriptsPlayAgainstADevServerSinceEveryFrameWaitsForTheAnswersInFlight) {
  support::DevServerHarness server;
  ASSERT_TRUE(server.Start());
  for (const RepositoryScript& script :
       {RepositoryScript{"win_first_battle.play", {}, {"popup Popup_Win", "coins 120", "screen home"}},
        RepositoryScript{"triple_reward_video.play", {}, {"popup Popup_Win", "coins 360", "screen home"}}}) {
    // A new folder for each script gives each its own account on the one server, which the counts
    // after the loop rely on.
    support::TempDataDir dir;
    const ScriptResult run = Play(kScripts / script.file,
                                  {"--data-dir", (dir.path() / "save").string(), "--server", server.BaseUrl()});
    ASSERT_EQ(run.code, 0) << script.file << ": " << run.err;
    EXPECT_TRUE(InOrder(run.lines, script.lines)) << script.file;
  }
  const auto accounts = server.Accounts();
  ASSERT_EQ(accounts.size(), 2u);  // one data folder, one device, one account each
  for (const auto& account : accounts) EXPECT_EQ(account.win, 1);
  // Two scripts make two reports in all, so tripling the reward does not send the win a second
  // time.
  EXPECT_EQ(server.Count("/api/v1/user/win-lose", "PUT"), 2);
}

TEST(ScriptRun, APreparedDataFolderIsPlayedAndKeepsWhatTheRunSaved) {
  support::TempDataDir dir;
  const auto data = dir.path() / "save";
  const ScriptResult first = Play(kScripts / "win_first_battle.play", {"--data-dir", data.string()});
  ASSERT_EQ(first.code, 0) << first.err;
  // The amount comes from the first run's output, so this test does not depend on the size of the
  // reward. Had no coins line been printed, the -1 would make the comparison below fail.
  const int coins = LastCoins(first.lines);

  // The same folder again, now through the variable: the player is on map 2 with the reward.
  WithEnv env("LANEWAR_DATA_DIR", data.string());
  const auto check = Write(dir.path(), "again.play", "expect screen home\nexpect text MAP 2\n");
  const ScriptResult second = Play(check);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_TRUE(InOrder(second.lines, {"screen home", "coins " + std::to_string(coins), "map 2"}));
}

TEST(ScriptRun, AWaitEndsWhileTheSettingsPopupPausesTheGame) {
  support::TempDataDir dir;
  const ScriptResult run = Play(
      Write(dir.path(), "pause.play", "click SET\nwait 5\nexpect popup Popup_Setting\nwait 0.02\n"));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(InOrder(run.lines, {"screen home", "popup Popup_Setting"}));
}

TEST(ScriptRun, LeavingTheGameEndsTheRunAndLinesAfterItFail) {
  support::TempDataDir dir;
  const ScriptResult last = Play(Write(dir.path(), "quit.play", "back\nexpect popup Popup_Notication\nclick Yes\n"));
  EXPECT_EQ(last.code, 0) << last.err;
  const auto more = Write(dir.path(), "more.play", "back\nclick Yes\n\nwait 1\n");
  const ScriptResult run = Play(more);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find(more.string() + ":4: the game closed after line 2"), std::string::npos) << run.err;
}

TEST(ScriptRun, AShotIsAPictureOfTheScreen) {
  support::TempDataDir dir;
  const auto picture = dir.path() / "home.png";
  const ScriptResult run = Play(Write(dir.path(), "shot.play", "shot " + picture.string() + "\n"));
  ASSERT_EQ(run.code, 0) << run.err;
  const support::PngImage image = support::PngReader::Read(picture);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
}

TEST(ScriptRun, ALineThatFailsStopsTheRunWithItsLineNumber) {
  // The first text of each case must follow the script's path directly, so it starts with the line
  // number; further texts may stand anywhere in the error output. /dev/null is a device and not a
  // folder, so no file can be created below it.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"wait 0.5\nclick Buy all\nexpect screen home\n",
       {":2: click: no button \"Buy all\" can be pressed; buttons on screen: ", "\"PLAY\" (BtnPlay)"}},
      {"expect popup Popup_Win\n", {":1: expect popup: Popup_Win is not shown (popups shown: none)"}},
      {"expect screen battle\n", {":1: expect screen: the screen is home, not battle"}},
      {"expect text VICTORY\n", {":1: expect text: no visible text contains \"VICTORY\""}},
      {"play greedy\n", {":1: play: no battle started"}},
      {"shot /dev/null/x.png\n", {":1: shot: no picture /dev/null/x.png"}},
  };
  support::TempDataDir dir;
  for (const auto& [text, wanted] : cases) {
    const auto file = Write(dir.path(), "fail.play", text);
    const ScriptResult run = Play(file);
    EXPECT_EQ(run.code, 1) << text;
    EXPECT_NE(run.err.find(file.string() + wanted[0]), std::string::npos) << text << " -> " << run.err;
    for (const std::string& part : wanted) EXPECT_NE(run.err.find(part), std::string::npos) << part;
    EXPECT_TRUE(InOrder(run.lines, {"screen home"})) << "the game ran up to the failing line";
  }
}

TEST(ScriptRun, AScriptThatCannotBeReadStartsNothing) {
  support::TempDataDir dir;
  const auto bad = Write(dir.path(), "bad.play", "click PLAY\n# fine so far\nwait soon\nplay greedy\n");
  const std::vector<std::pair<std::filesystem::path, std::string>> cases{
      {bad, bad.string() + ":3: wait needs a decimal"},
      {dir.path() / "missing.play", "missing.play: cannot read the script"},
  };
  for (const auto& [file, why] : cases) {
    const ScriptResult run = Play(file);
    EXPECT_EQ(run.code, 2) << file;
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
    EXPECT_TRUE(run.lines.empty()) << "nothing started";
  }
  const ScriptResult mixed = Play(bad, {"--battles", "2"});
  EXPECT_EQ(mixed.code, 2);
  EXPECT_NE(mixed.err.find("--script plays the script only"), std::string::npos) << mixed.err;
}

}  // namespace
