/*
 * Runs admin commands against an in-memory account store and checks the exit status, the printed
 * text and the rows left behind. The fixture seeds the accounts and captures both output streams;
 * single tests cover commands that succeed, and a table of cases covers refusals and usage errors.
 * Nothing carries over between tests, because each one gets a new fixture and store.
 */
#include "devserver/admin/admin_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "devserver/store/sqlite_account_store.h"
#include "support/case_name.h"

namespace {

using devserver::AdminCommands;

// The time is passed in rather than read from a clock, so expiry times can be compared exactly.
constexpr std::int64_t kNow = 1'800'000'000;

class AdminCommandsTest : public testing::Test {
 protected:
  // Seeds three accounts on two devices: dev-1 has one package and can be named alone, while dev-2
  // has two and is ambiguous. Only the id of the dev-1 account is kept.
  AdminCommandsTest() {
    id_ = store_.Login({"com.a", "dev-1", std::nullopt, "", kNow}).id;
    store_.Login({"com.a", "dev-2", std::nullopt, "", kNow});
    store_.Login({"com.b", "dev-2", std::nullopt, "", kNow});
  }
  // Empties both streams first, so checks after a call see the text of that call alone.
  int Run(const std::vector<std::string>& command, const std::string& package = "") {
    out_.str("");
    err_.str("");
    return AdminCommands::Run(command, package, store_, kNow, out_, err_);
  }

  devserver::SqliteAccountStore store_{":memory:"};
  std::string id_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(AdminCommandsTest, GrantMoneyChangesTheBalanceAndRefusesAnOverdraft) {
  EXPECT_EQ(Run({"grant-money", "dev-1", "25"}), AdminCommands::kDone);
  EXPECT_EQ(out_.str(), "dev-1: money 25\n");
  // 25 - 26 would leave -1, so the command is refused and the balance stays at 25.
  EXPECT_EQ(Run({"grant-money", "dev-1", "-26"}), AdminCommands::kRefused);
  EXPECT_NE(err_.str().find("below 0"), std::string::npos);
  EXPECT_EQ(store_.FindAccount(id_)->money, 25);
}

TEST_F(AdminCommandsTest, SetCooldownCompletesABareTypeWithThePackage) {
  EXPECT_EQ(Run({"set-cooldown", "dev-1", "retryCD", "90"}), AdminCommands::kDone);
  const auto rows = store_.Cooldowns(id_);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "retryCD_com.a");
  EXPECT_EQ(rows[0].expiresAt, kNow + 90);
}

// The latency command names no path, yet one take for this method and path returns both the status
// and the delay.
TEST_F(AdminCommandsTest, FailNextAndLatencyLeaveRowsForTheServers) {
  EXPECT_EQ(Run({"fail-next", "PUT", "/api/v1/user/money", "500"}), AdminCommands::kDone);
  EXPECT_EQ(Run({"latency", "120"}), AdminCommands::kDone);
  const auto control = store_.TakeRequestControl("PUT", "/api/v1/user/money");
  EXPECT_EQ(control.failStatus, std::optional<int>(500));
  EXPECT_EQ(control.latencyMs, 120);
}

TEST_F(AdminCommandsTest, AccountsListsEveryAccountWithMoneyLevelAndWins) {
  EXPECT_EQ(Run({"accounts"}), AdminCommands::kDone);
  const std::string table = out_.str();
  EXPECT_NE(table.find("MONEY"), std::string::npos);
  EXPECT_NE(table.find("WINS"), std::string::npos);
  EXPECT_NE(table.find(id_), std::string::npos);
  EXPECT_NE(table.find("3 accounts"), std::string::npos);
}

// The same grant succeeds once the package picks one of the two dev-2 accounts.
TEST_F(AdminCommandsTest, ADeviceWithSeveralPackagesNeedsOne) {
  EXPECT_EQ(Run({"grant-money", "dev-2", "5"}), AdminCommands::kRefused);
  EXPECT_NE(err_.str().find("--package"), std::string::npos);
  EXPECT_EQ(Run({"grant-money", "dev-2", "5"}, "com.b"), AdminCommands::kDone);
}

struct AdminCase {
  const char* name;
  std::vector<std::string> command;
  int status;
};

// Inherits the seeded store, so the cases run against real accounts and can show that none of the
// money moved.
class AdminCommandsRefusal : public AdminCommandsTest, public testing::WithParamInterface<AdminCase> {};

TEST_P(AdminCommandsRefusal, ExitsWithItsStatusAndOneLine) {
  EXPECT_EQ(Run(GetParam().command), GetParam().status);
  const std::string err = err_.str();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(err.rfind("zunbo-devserver admin: ", 0), 0u) << err;
  EXPECT_EQ(store_.FindAccount(id_)->money, 0);
}

// Only the unknown device is a refusal: that command is well formed but finds no account. The
// others fail as usage errors, several just past a limit: 2147483648 is one more than a 32-bit int
// holds, and 600 is one past 599.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdminCommandsRefusal,
    testing::Values(AdminCase{"UnknownDevice", {"grant-money", "nobody", "5"}, AdminCommands::kRefused},
                    AdminCase{"UnknownCommand", {"frobnicate"}, AdminCommands::kUsage},
                    AdminCase{"NoCommand", {}, AdminCommands::kUsage},
                    AdminCase{"AmountNotWhole", {"grant-money", "dev-1", "5x"}, AdminCommands::kUsage},
                    AdminCase{"AmountPastInt", {"grant-money", "dev-1", "2147483648"}, AdminCommands::kUsage},
                    AdminCase{"MissingOperand", {"grant-money", "dev-1"}, AdminCommands::kUsage},
                    AdminCase{"NegativeCooldown", {"set-cooldown", "dev-1", "retryCD", "-1"}, AdminCommands::kUsage},
                    AdminCase{"BadMethod", {"fail-next", "DELETE", "/api/v1/user", "500"}, AdminCommands::kUsage},
                    AdminCase{"StatusPast599", {"fail-next", "GET", "/api/v1/user", "600"}, AdminCommands::kUsage},
                    AdminCase{"RelativePath", {"fail-next", "GET", "api/v1/user", "500"}, AdminCommands::kUsage},
                    AdminCase{"LatencyPastBound", {"latency", "60001"}, AdminCommands::kUsage},
                    AdminCase{"AccountsWithOperand", {"accounts", "x"}, AdminCommands::kUsage}),
    support::CaseName);

}  // namespace
