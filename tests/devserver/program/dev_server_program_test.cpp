/*
 * Runs the dev server's command line inside the test process and checks its exit status, its two
 * output streams and what it leaves in the database. The local Main helper gathers these in a
 * ProgramRun. Its serving callback is called while the server is up, so requests are sent from
 * inside it. Refused options must end the program before that callback; the last test takes two
 * server runs and an admin command through one database file.
 */
#include "devserver/program/dev_server_program.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>

#include "devserver/store/sqlite_account_store.h"
#include "engine/base/json.h"
#include "support/case_name.h"
#include "support/loopback_http_server.h"
#include "support/temp_data_dir.h"

namespace {

using devserver::DevServerProgram;

// The status starts at -1, which matches no exit status expected here, so a run that never set it
// cannot pass.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The default callback does nothing, which suits runs that need no requests, such as the admin
// command.
ProgramRun Main(
    const std::vector<std::string>& args, const std::function<void()>& serving = [] {}) {
  std::ostringstream out, err;
  ProgramRun run;
  run.status = DevServerProgram::Main(args, out, err, serving);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Status 2 stands for a command line that is itself wrong, 1 for well-formed options whose
// database or shop file cannot be used.
struct BadOptions {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* says;
};

class DevServerProgramRefusal : public testing::TestWithParam<BadOptions> {};

TEST_P(DevServerProgramRefusal, StopsWithOneLineNamingTheProblem) {
  bool served = false;
  const ProgramRun run = Main(GetParam().args, [&] { served = true; });
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_FALSE(served);
  // Exactly one line break means one message, with no usage text or follow-up error after it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

// The numeric rows sit just outside their ranges: ports 0 and 65536, delays -1 and 3601.
// MissingShop names an in-memory database, so the shop file is what fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevServerProgramRefusal,
    testing::Values(
        BadOptions{"PortZero", {"--listen", "127.0.0.1:0"}, 2, "--listen needs HOST:PORT"},
        BadOptions{"PortPastRange", {"--listen", "127.0.0.1:65536"}, 2, "--listen needs HOST:PORT"},
        BadOptions{"NoPort", {"--listen", "127.0.0.1"}, 2, "--listen needs HOST:PORT"},
        BadOptions{"LifetimeZero", {"--token-lifetime", "0"}, 2, "--token-lifetime needs a whole number from 1"},
        BadOptions{"DelayNegative", {"--reward-delay", "-1"}, 2, "--reward-delay needs a whole number from 0 to 3600"},
        BadOptions{"DelayPastBound", {"--purchase-delay", "3601"}, 2, "--purchase-delay needs"},
        BadOptions{"ShortSecret", {"--secret", "short"}, 2, "--secret needs a text of 16"},
        BadOptions{"UnknownOption", {"--frobnicate"}, 2, "unknown option"},
        BadOptions{"UnknownDatabase", {"--db", "mysql://x"}, 1, "no database address"},
        BadOptions{"NoPostgresStore", {"--db", "sqlite:"}, 1, "needs a file name"},
        BadOptions{"MissingShop",
                   {"--db", "sqlite::memory:", "--shop", "/nonexistent/shop.json"},
                   1,
                   "cannot read the shop file"},
        BadOptions{"AdminWithoutCommand", {"admin", "--db", "sqlite::memory:"}, 2, "admin needs a command"}),
    support::CaseName);

TEST(DevServerProgram, KeepsItsGeneratedSecretInTheDatabaseAndNeverPrintsIt) {
  support::TempDataDir dir;
  const std::string db = "sqlite:" + (dir.path() / "dev.sqlite").string();
  // The port is chosen up front because the program refuses port 0 and both runs share the same
  // arguments.
  const int port = support::LoopbackHttpServer::ClosedPort();
  const std::vector<std::string> args = {"--db", db, "--listen", "127.0.0.1:" + std::to_string(port)};
  std::string token;
  // No --secret is given, so this run has to make its own and store it for the next one.
  const ProgramRun first = Main(args, [&] {
    httplib::Client client("127.0.0.1", port);
    const auto login = client.Post("/api/v1/user/login", R"({"gamePackageId":"com.a","deviceId":"dev"})",
                                   "application/json");
    ASSERT_TRUE(login);
    token = engine::Json::parse(login->body)["data"]["accessToken"].get<std::string>();
  });
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("serving http://127.0.0.1:" + std::to_string(port)), std::string::npos);
  int status = 0;
  const ProgramRun second = Main(args, [&] {
    httplib::Client client("127.0.0.1", port);
    const auto info = client.Get("/api/v1/user/info", {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(info);
    status = info->status;
  });
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(status, 200);  // the second run took the first one's secret from the database
  // The argument "x" would be used only if no secret were stored. The length of 64 shows that the
  // stored one came back, and it keeps the searches below meaningful, since an empty text is found
  // in any string.
  const std::string secret = devserver::SqliteAccountStore((dir.path() / "dev.sqlite").string()).SharedSecret("x");
  EXPECT_EQ(secret.size(), 64u);
  for (const ProgramRun* run : {&first, &second}) {
    EXPECT_EQ(run->out.find(secret), std::string::npos);
    EXPECT_EQ(run->err.find(secret), std::string::npos);
  }
  // The admin command works on the database after both servers have ended and names the account by
  // its device: 0 + 5 = 5.
  const ProgramRun admin = Main({"admin", "--db", db, "grant-money", "dev", "5"});
  EXPECT_EQ(admin.status, 0) << admin.err;
  EXPECT_EQ(admin.out, "dev: money 5\n");
}

}  // namespace
