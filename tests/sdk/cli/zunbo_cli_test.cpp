/*
 * Drives the command-line tool in process, and as a real executable in the last test, checking
 * exit status, both output streams and the record the server ends up holding. The fixture
 * registers the commands on one cli_ object; OnServer puts the test server's address in front of
 * the arguments and hands them to Run, which drops any login before parsing. What the server or
 * the local save stores does outlast an invocation, so tests build totals over several calls and
 * then read them back through Account or a further command.
 */
#include "sdk/cli/zunbo_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "sdk/cli/sdk_commands.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/server/fake_server.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/cli_run.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using ::testing::HasSubstr;
using Http = ZunboConstants::Http;

using support::CliRun;

class ZunboCliTest : public support::ZunboSdkBothServersTest {
 protected:
  ZunboCliTest() {
    RegisterSdkCommands(cli_);
    // A command that waits for an answer hands its condition and time limit to this runner, which
    // steps the fixture's own loop. Without it the command would not advance the loop that the
    // test driver controls.
    cli_.SetLoopRunner([this](const std::function<bool()>& done, double max) { return driver().RunUntil(done, max); });
  }
  /// One invocation, as a separate process would see it: no login carried over.
  CliRun Run(std::vector<std::string> args) {
    // Login state is static and would otherwise survive into the next call, because all
    // invocations here share one process.
    ZunboLoginSupport::ResetForTests();
    return support::RunCli(cli_, args);
  }
  // The options go in front, so even an empty list reaches the parser as --server plus an address
  // but no command, and {"--server"} ends in a second --server with no value. The list is taken by
  // value, which leaves the callers' case tables unchanged.
  CliRun OnServer(std::vector<std::string> args) {
    args.insert(args.begin(), {"--server", backend().BaseUrl()});
    return Run(std::move(args));
  }
  // Needs an account for this device to exist already, so call it only after a command that logs
  // in. It returns a copy: edits reach the server only through PutAccount.
  support::ZunboTestAccount Account() { return *backend().Account(AppIdentity::DeviceUniqueIdentifier()); }

  ZunboCli cli_;
};

TEST_P(ZunboCliTest, HelpExplainsEveryCommand) {
  const CliRun run = Run({"--help"});
  EXPECT_EQ(run.status, ZunboCli::kOk);
  for (const char* usage :
       {"login",       "info",          "coin add N", "exp add N",          "level add N",      "high-record set N",
        "money add N", "money use N",   "money get",  "game-data set TEXT", "save-all",         "win",
        "lose",        "cooldown TYPE", "link URL",   "save dump",          "jwt decode TOKEN", "jwt expired TOKEN",
        "analytics",   "--server URL",  "--offline",  "--data-dir DIR",     "--package ID",     "--save-key KEY",
        "--debug"}) {
    // The two leading spaces and the newline make each usage text end its line, so a short name
    // such as "win" is not satisfied by the same word inside a sentence.
    EXPECT_THAT(run.out, HasSubstr(std::string("  ") + usage + "\n")) << usage;
  }
}

TEST_P(ZunboCliTest, UsageErrorsExitWithTwoAndSendNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"coin"},
      {"coin", "add"},
      {"coin", "add", "1", "2"},
      {"coin", "add", "ten"},
      {"--frobnicate", "login"},
      {"--server"},
      {"--offline", "--server", "http://127.0.0.1:1", "login"},
      {"--timeout", "0", "login"},
      {"--save-key", "short", "save", "dump"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliRun run = OnServer(args);
    EXPECT_EQ(run.status, ZunboCli::kUsage);
    EXPECT_FALSE(run.err.empty());
  }
  // Checked once after the loop because requests accumulate: an empty list shows that no case got
  // as far as a login.
  EXPECT_TRUE(backend().Requests().empty());
}

TEST_P(ZunboCliTest, OptionErrorsAreOneLineNamingTheOption) {
  // "12abc" shows that a number followed by other text is not cut down to 12. "--timeout=90000"
  // shows that the joined form is split before the range check, so only the value is quoted, while
  // the --debug message quotes the whole argument.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--timeout", "0", "login"}, "zunbo: --timeout needs a number from 0.001 to 86400, not \"0\"\n"},
      {{"--timeout", "12abc", "login"}, "zunbo: --timeout needs a number from 0.001 to 86400, not \"12abc\"\n"},
      {{"--timeout=90000", "login"}, "zunbo: --timeout needs a number from 0.001 to 86400, not \"90000\"\n"},
      {{"--frobnicate", "login"}, "zunbo: unknown option \"--frobnicate\" (see \"zunbo --help\")\n"},
      {{"--debug=1", "login"}, "zunbo: --debug takes no value, not \"--debug=1\"\n"},
      {{"--data-dir"}, "zunbo: --data-dir needs a value\n"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliRun run = OnServer(args);
    EXPECT_EQ(run.status, ZunboCli::kUsage);
    // Compares the complete text including the newline, so no second line or help text may follow
    // the message.
    EXPECT_EQ(run.err, message);
    EXPECT_TRUE(run.out.empty());
  }
  EXPECT_TRUE(backend().Requests().empty());
}

TEST_P(ZunboCliTest, LoginPrintsTheResultRecord) {
  const CliRun run = OnServer({"login"});
  EXPECT_EQ(run.status, ZunboCli::kOk);
  EXPECT_EQ(
      run.out,
      "ResultRequest { isSuccess = True, code = LOGIN_SUCCESS, message = Login success , coin = -1, exp = -1 }\n");
  // One invocation logs in once, with no repeated request.
  EXPECT_EQ(backend().Count(Http::Login), 1);
}

// Each command is its own invocation with its own login, so the totals below can only come from
// what earlier calls stored on the server.
TEST_P(ZunboCliTest, ProfileCommandsReachTheServer) {
  EXPECT_EQ(OnServer({"coin", "add", "15"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"exp", "add", "4"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"level", "add", "2"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"high-record", "set", "99"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"game-data", "set", R"({"Player":{},"ArmyUnlock":[]})"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"win"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"lose"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"win"}).status, ZunboCli::kOk);

  const auto account = Account();
  EXPECT_EQ(account.coin, 15);
  EXPECT_EQ(account.exp, 4);
  EXPECT_EQ(account.levelMapCurrent, 2);
  EXPECT_EQ(account.highRecord, 99);
  // The account holds the game data in Base64. Decoding it must give back the exact text passed
  // in, with key order and empty containers intact.
  EXPECT_EQ(ZunboUser::ConvertFromBase64(account.gameData), R"({"Player":{},"ArmyUnlock":[]})");
  EXPECT_EQ(account.win, 2);
  EXPECT_EQ(account.lose, 1);

  const CliRun info = OnServer({"info"});
  EXPECT_EQ(info.status, ZunboCli::kOk);
  EXPECT_THAT(info.out, HasSubstr("coin = 15"));
  EXPECT_THAT(info.out, HasSubstr("highRecord = 99, win = 2, lose = 1"));
}

TEST_P(ZunboCliTest, ValuesThatWouldBreakTheGameAreRefusedWithExitTwoAndChangeNothing) {
  // Creates the account, which Account dereferences on the next line.
  ASSERT_EQ(OnServer({"login"}).status, ZunboCli::kOk);
  auto account = Account();
  account.coin = 3;
  account.levelMapCurrent = 2;
  // This is 647 below the largest 32-bit value, 2147483647, so adding 1000 must be refused while
  // the stored number itself is still valid.
  account.exp = 2147483000;
  account.money = 7;
  account.gameData = ZunboUser::ConvertToBase64(R"({"Player":{"age":1},"ArmyUnlock":[]})");
  backend().PutAccount(account);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The cases cover three kinds of refusal. A total below zero: 3 - 4 = -1. A valid operand whose
  // sum overflows: 3 + 2147483647. An operand that is no 32-bit number at all, 99999999999,
  // refused before any sum is made. Game data must be an object with "Player" as an object and
  // "ArmyUnlock" present, so valid JSON alone is not enough.
  const std::vector<Case> cases = {
      {{"coin", "add", "-4"}, "coin add -4: the total would be -1; it cannot be below 0"},
      {{"coin", "add", "2147483647"}, "3 + 2147483647 is outside the range of whole numbers"},
      {{"coin", "add", "99999999999"}, "\"99999999999\" is not a whole number from -2147483648 to 2147483647"},
      {{"level", "add", "-3"}, "level add -3: the total would be -1; it cannot be below 0"},
      {{"exp", "add", "1000"}, "2147483000 + 1000 is outside the range"},
      {{"money", "add", "2147483647"}, "7 + 2147483647 is outside the range"},
      {{"game-data", "set", R"({"Player":{}})"}, "TEXT is not the game's data"},
      {{"game-data", "set", R"({"Player":[],"ArmyUnlock":[]})"}, "TEXT is not the game's data"},
      {{"game-data", "set", "[]"}, "TEXT is not the game's data"},
      {{"game-data", "set", "not json"}, "TEXT is not the game's data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CliRun run = OnServer(c.args);
    EXPECT_EQ(run.status, ZunboCli::kUsage);
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
  const auto after = Account();
  EXPECT_EQ(after.coin, 3);
  EXPECT_EQ(after.levelMapCurrent, 2);
  EXPECT_EQ(after.exp, 2147483000);
  EXPECT_EQ(after.money, 7);
  EXPECT_EQ(after.gameData, account.gameData);
  // Counts only PUT requests, so reading the balance to work out the sum would not trip this
  // check.
  EXPECT_EQ(backend().Count(Http::Money, "PUT"), 0);
  // The boundary of the rule above: 3 - 3 = 0 is accepted, while the earlier -4 was not.
  EXPECT_EQ(OnServer({"coin", "add", "-3"}).status, ZunboCli::kOk) << "a total of 0 is fine";
  EXPECT_EQ(Account().coin, 0);
}

TEST_P(ZunboCliTest, MoneyCommandsFollowTheServersBalance) {
  const CliRun overdraft = OnServer({"money", "use", "5"});
  // The arguments are well formed and only the balance stands in the way, so this is a failure and
  // not a usage error. The result record goes to standard output and the reason to the error
  // stream.
  EXPECT_EQ(overdraft.status, ZunboCli::kFailed);
  EXPECT_THAT(overdraft.out, HasSubstr("isSuccess = False"));
  EXPECT_THAT(overdraft.err, HasSubstr("Không đủ money"));

  EXPECT_EQ(OnServer({"money", "add", "8"}).status, ZunboCli::kOk);
  EXPECT_EQ(OnServer({"money", "use", "3"}).status, ZunboCli::kOk);
  const CliRun balance = OnServer({"money", "get"});
  EXPECT_EQ(balance.status, ZunboCli::kOk);
  // The refused use of 5 took nothing: 0 + 8 - 3 = 5.
  EXPECT_THAT(balance.out, HasSubstr("money = 5\n"));
  EXPECT_EQ(Account().money, 5);
}

TEST_P(ZunboCliTest, SaveAllOfAnUnchangedProfileIsADuplicate) {
  const CliRun added = OnServer({"coin", "add", "1"});
  ASSERT_EQ(added.status, ZunboCli::kOk) << added.out << added.err;
  // The add has already uploaded the profile, so nothing is left to change. A duplicate still
  // counts as success for the exit status.
  const CliRun run = OnServer({"save-all"});
  EXPECT_EQ(run.status, ZunboCli::kOk);
  EXPECT_THAT(run.out, HasSubstr("code = UPDATE_DUPLICATE"));
}

TEST_F(ZunboCliTest, CooldownAndLinkCommands) {
  // Cooldown keys are the type, an underscore and the package id, so the command must turn
  // "retryCD" into this full key. A type without an entry prints -1 and does not fail.
  server().SetInitialCooldowns(engine::Json{{"retryCD_com.zunbo.test", 42}});
  const CliRun cooldown = OnServer({"cooldown", "retryCD"});
  EXPECT_EQ(cooldown.status, ZunboCli::kOk);
  EXPECT_EQ(cooldown.out, "retryCD_com.zunbo.test = 42\n");
  EXPECT_EQ(OnServer({"cooldown", "levelUpCD"}).out, "levelUpCD_com.zunbo.test = -1\n");

  // The id is percent-decoded before it is stored, so "friend%20one" becomes "friend one". A link
  // without mguid fails with status 1.
  EXPECT_EQ(OnServer({"link", "lanewar://open?mguid=friend%20one"}).status, ZunboCli::kOk);
  EXPECT_EQ(Account().linkedUids, std::vector<std::string>{"friend one"});
  EXPECT_EQ(OnServer({"link", "lanewar://open?x=1"}).status, ZunboCli::kFailed);
}

TEST_P(ZunboCliTest, FailuresWithoutAServerExitWithOne) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort());
  const CliRun run = Run({"--server", closed, "coin", "add", "3"});
  EXPECT_EQ(run.status, ZunboCli::kFailed);
  // The "login:" prefix at the very start shows that the command stopped at its login step, before
  // reporting any upload.
  EXPECT_THAT(run.out, ::testing::StartsWith("login: ResultRequest { isSuccess = False"));
}

TEST_P(ZunboCliTest, OfflineCommandsKeepTheirValuesInTheLocalSave) {
  EXPECT_EQ(Run({"--offline", "coin", "add", "12"}).status, ZunboCli::kOk);
  EXPECT_EQ(Run({"--offline", "money", "add", "3"}).status, ZunboCli::kOk);
  const CliRun info = Run({"--offline", "info"});
  EXPECT_EQ(info.status, ZunboCli::kOk);
  EXPECT_THAT(info.out, HasSubstr("coin = 12"));
  EXPECT_THAT(info.out, HasSubstr("money = 3"));
  // Run without --offline and without a server address: dumping the save is purely local, as the
  // empty request list below confirms. The save keeps the number as text, hence "12" in quotes.
  const CliRun dump = Run({"save", "dump"});
  EXPECT_EQ(dump.status, ZunboCli::kOk);
  EXPECT_EQ(engine::Json::parse(dump.out)["__coin"], "12");
  EXPECT_TRUE(backend().Requests().empty());
}

TEST_P(ZunboCliTest, JwtCommands) {
  // A minute ahead, so the token cannot expire while the test runs. The next one expired one
  // second after the epoch.
  const std::string live = JwtUtility::EncodeJwt(engine::Json{{"exp", JwtUtility::Now() + 60}}, "k");
  const std::string old = JwtUtility::EncodeJwt(engine::Json{{"sub", "u"}, {"exp", 1}}, "k");
  const std::string far = JwtUtility::EncodeJwt(engine::Json{{"exp", 1e300}}, "k");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // For "expired", both answers exit with 0 and the verdict is in the output; status 1 is kept for
  // tokens that give no answer. Decoding does not look at the date, so an expired token is still
  // printed, with its keys in their encoded order.
  const std::vector<Case> cases = {
      {{"jwt", "decode", old},
       ZunboCli::kOk,
       R"({"sub":"u","exp":1})"
       "\n"},
      {{"jwt", "expired", old}, ZunboCli::kOk, "true\n"},
      {{"jwt", "expired", live}, ZunboCli::kOk, "false\n"},
      {{"jwt", "decode", "a.b"}, ZunboCli::kFailed, ""},
      {{"jwt", "expired", "garbage"}, ZunboCli::kFailed, ""},
      {{"jwt", "expired", far}, ZunboCli::kFailed, ""},  // past the 64-bit range: no date at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
  }
}

TEST_P(ZunboCliTest, AnalyticsPrintsTheEventsOfTheRun) {
  const CliRun run = OnServer({"analytics"});
  EXPECT_EQ(run.status, ZunboCli::kOk);
  // Text parameters are printed in quotes and numbers without, as in the Login event below.
  EXPECT_THAT(run.out, HasSubstr("Network {Success=\"Url: " + backend().BaseUrl() + Http::Login + "\"}"));
  EXPECT_THAT(run.out, HasSubstr("Login {Login Success=1}"));
}

// The real executable, as a person runs it, against the loopback server.
TEST_P(ZunboCliTest, BinaryRunsAgainstTheLoopbackServer) {
  const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::path binary;
  for (const auto& candidate : {here / "app" / "zunbo" / "zunbo", here / "zunbo"}) {
    // When both candidates exist the later one wins, because the loop does not stop at the first
    // match.
    if (std::filesystem::exists(candidate)) binary = candidate;
  }
  if (binary.empty()) GTEST_SKIP() << "the zunbo executable is not built next to the tests";
  // The process id keeps test processes running at the same time out of each other's data folder.
  const auto data = std::filesystem::temp_directory_path() / ("zunbo-cli-" + std::to_string(::getpid()));
  const auto run = [&](const std::string& args) {
    // The line goes through a shell, which splits args at spaces and discards the error stream, so
    // result.out holds standard output only.
    const std::string line = binary.string() + " --server " + backend().BaseUrl() + " --data-dir " + data.string() +
                             " --package com.zunbo.cli " + args + " 2>/dev/null";
    CliRun result;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    // Called once the output is read to its end. It returns a wait status, not the exit code, so
    // it has to be unpacked; -1 stands for a process that did not exit normally.
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  };

  const CliRun added = run("coin add 7");
  const CliRun refused = run("money use 1");
  const CliRun usage = run("coin add");
  // Removed before the checks, so a failed assertion cannot leave the folder behind. All three
  // runs need it until here, as they share one data folder.
  std::filesystem::remove_all(data);

  EXPECT_EQ(added.status, 0) << added.out;
  EXPECT_THAT(added.out, HasSubstr("upload: ResultRequest { isSuccess = True, code = UPDATE_SUCCESS"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(usage.status, 2);
  const auto accounts = backend().Accounts();
  // A single account shows that the separate processes were taken for the same player.
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].gamePackageId, "com.zunbo.cli");
  EXPECT_EQ(accounts[0].coin, 7);
}

SDK_SUITE_ON_BOTH_SERVERS(ZunboCliTest);

}  // namespace
}  // namespace zunbo
