/*
 * Exercises the profile of a logged-in player against a backend, following each change from the
 * in-memory record to the local save and the server. Coins, experience, level, record and game
 * data change locally first and travel together in one delayed or explicit upload. Money and
 * win/loss reports go to the server at once, and the local balance moves only after the server has
 * agreed. Tests compare the profile, the server's account and the number of requests, so the
 * fixture starts them with no upload recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/zunbo_sdk_fixture.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

class ProfileSyncTest : public support::ZunboSdkBothServersTest {
 protected:
  void SetUp() override {
    ZunboSdkTest::SetUp();
    LogIn();
    user_ = ZunboSupport::GetUser();
    ASSERT_NE(user_, nullptr);
    // The upload that follows the profile's creation finds nothing new in a fresh account.
    Frames(2);
    // Tests compare Uploads() with absolute numbers, so the count has to start at zero.
    ASSERT_EQ(Uploads(), 0);
  }
  support::ZunboTestAccount Account() { return *backend().Account(AppIdentity::DeviceUniqueIdentifier()); }
  // Sets the balance on the server and then fetches it, which leaves both sides equal without any
  // money PUT being counted. A failed assertion here leaves only this helper, not the calling
  // test.
  void GiveMoney(int money) {
    auto account = Account();
    account.money = money;
    backend().PutAccount(account);
    ASSERT_TRUE(Await(user_->GetMoneyAsync()).isSuccess);
  }
  int Uploads() { return backend().Count(Http::User, "PUT"); }

  ZunboUser* user_ = nullptr;
};

TEST_P(ProfileSyncTest, SecondUnchangedUploadIsReportedAsDuplicateAndNotSent) {
  user_->SetCoin(40);
  const auto first = Await(user_->SaveAllAsync());
  EXPECT_TRUE(first.isSuccess);
  EXPECT_EQ(first.code, "UPDATE_SUCCESS");

  const auto second = Await(user_->SaveAllAsync());

  EXPECT_TRUE(second.isSuccess);
  EXPECT_EQ(second.code, "UPDATE_DUPLICATE");
  EXPECT_EQ(second.message, "");
  // A skipped upload still answers with the profile's current values, so callers can read the
  // result as after a real one.
  EXPECT_EQ(second.coin, 40);
  EXPECT_EQ(second.exp, 0);
  EXPECT_EQ(Uploads(), 1);
}

TEST_P(ProfileSyncTest, UploadSendsTheWholeProfileInOrderWithBase64GameData) {
  user_->SetCoin(12);
  user_->SetExp(3);
  user_->SetLevelMapCurrent(2);
  user_->SetHighRecord(9);
  user_->SetGameData(R"({"Player":{"age":1}})");
  ASSERT_TRUE(Await(user_->SaveAllAsync()).isSuccess);

  const auto body = backend().RequestsTo(Http::User, "PUT").back().body;
  // The raw text is compared, not parsed JSON, because parsing would hide a change in the order of
  // the members.
  EXPECT_EQ(body, R"({"coin":12,"exp":3,"levelMapCurrent":2,"highRecord":9,"gameData":")" +
                      ZunboUser::ConvertToBase64(R"({"Player":{"age":1}})") + "\"}");
  EXPECT_EQ(Account().coin, 12);
  EXPECT_EQ(ZunboUser::ConvertFromBase64(Account().gameData), R"({"Player":{"age":1}})");
}

// The first change starts the 60-second window and later ones join it without restarting it. With
// changes at about 0, 20 and 40 seconds, the single upload leaves at 60, not at 100, and carries
// the sum 15.
TEST_P(ProfileSyncTest, BurstOfCoinChangesGivesOneUpload60RealSecondsAfterTheFirst) {
  engine::Time::SetTimeScale(2);  // game speed must not matter
  const double start = engine::Time::RealtimeSinceStartup();
  ASSERT_TRUE(Await(user_->AddCoinAsync(5)).isSuccess);
  RunFor(20);
  ASSERT_TRUE(Await(user_->AddCoinAsync(5)).isSuccess);
  RunFor(20);
  ASSERT_TRUE(Await(user_->AddCoinAsync(5)).isSuccess);
  EXPECT_EQ(user_->Coin(), 15);
  EXPECT_EQ(DataSave::GetInt("Coin"), 15);

  // The upload is bracketed from both sides: still none at 59.5 seconds, then one within the next
  // 2.
  ASSERT_TRUE(driver().RunUntil([&] { return engine::Time::RealtimeSinceStartup() - start >= 59.5; }, 70));
  EXPECT_EQ(Uploads(), 0);
  ASSERT_TRUE(driver().RunUntil([&] { return Uploads() == 1; }, 2));
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, 60, 0.5);
  EXPECT_EQ(Account().coin, 15);
  ASSERT_TRUE(driver().RunUntil([&] { return !user_->isRunAutoSave; }, 5));
  // Another full window passes to show that the changes at 20 and 40 seconds left no upload of
  // their own behind.
  RunFor(65);
  EXPECT_EQ(Uploads(), 1);
}

// The pending upload reads the profile when it is sent, not when it is scheduled. The reload turns
// 70 into 33 in between, so 33 is what goes out.
TEST_P(ProfileSyncTest, ReloadInsideTheWindowReplacesTheValuesThePendingUploadSends) {
  user_->SetCoin(70);
  auto account = Account();
  account.coin = 33;
  backend().PutAccount(account);
  ASSERT_TRUE(Await(ZunboSupport::RefreshUserAsync()).isSuccess);
  EXPECT_EQ(user_->Coin(), 33);

  ASSERT_TRUE(driver().RunUntil([&] { return Uploads() == 1; }, 65));
  EXPECT_THAT(backend().RequestsTo(Http::User, "PUT").back().body, ::testing::HasSubstr("\"coin\":33"));
}

// A failed upload must not count as sent. Otherwise the unchanged second save would be answered
// with UPDATE_DUPLICATE and the 41 coins would never reach the server.
TEST_F(ProfileSyncTest, FailedUploadIsSentAgainByTheNextSave) {
  user_->SetCoin(41);
  server().SetStatus(Http::User, 500);
  const auto failed = Await(user_->SaveAllAsync());
  EXPECT_FALSE(failed.isSuccess);
  EXPECT_EQ(failed.code, "HTTP/1.1 500 Internal Server Error");

  // Status 0 lifts the forced error, so the server answers normally again.
  server().SetStatus(Http::User, 0);
  const auto retried = Await(user_->SaveAllAsync());
  EXPECT_TRUE(retried.isSuccess);
  EXPECT_EQ(retried.code, "UPDATE_SUCCESS");
  EXPECT_EQ(Account().coin, 41);
}

TEST_P(ProfileSyncTest, LocalOperationsChangeTheRecordAndSucceedWithoutNetwork) {
  http().domain = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort());
  user_->SetLevelMapCurrent(3);
  EXPECT_TRUE(Await(user_->SetLevelMapCurrentAsync(4)).isSuccess);
  // SetLevelMapCurrentAsync adds its argument, unlike SetLevelMapCurrent: 3 + 4 gives 7.
  EXPECT_EQ(user_->LevelMapCurrent(), 7);
  EXPECT_TRUE(Await(user_->AddExpAsync(6)).isSuccess);
  EXPECT_EQ(user_->Exp(), 6);
  EXPECT_TRUE(Await(user_->SetHighRecordAsync(11)).isSuccess);
  EXPECT_EQ(user_->HighRecord(), 11);
  EXPECT_TRUE(Await(user_->SaveDataAsync("{}")).isSuccess);
  EXPECT_EQ(DataSave::GetString("GameData"), "{}");
}

TEST_P(ProfileSyncTest, AddsThatWouldLeaveTheIntRangeFailAndKeepTheValue) {
  struct Case {
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    std::function<engine::Task<ZunboResultRequest>(int)> add;
  };
  const std::vector<Case> cases = {
      {"coin", [&](int v) { user_->SetCoin(v); }, [&] { return user_->Coin(); },
       [&](int n) { return user_->AddCoinAsync(n); }},
      {"exp", [&](int v) { user_->SetExp(v); }, [&] { return user_->Exp(); },
       [&](int n) { return user_->AddExpAsync(n); }},
      {"levelMapCurrent", [&](int v) { user_->SetLevelMapCurrent(v); }, [&] { return user_->LevelMapCurrent(); },
       [&](int n) { return user_->SetLevelMapCurrentAsync(n); }},
  };
  for (const auto& c : cases) {
    // One step past either end of the range: INT_MAX + 1 and INT_MIN - 1. The sum has to be
    // checked before it is stored, since signed overflow is undefined in C++.
    for (const auto& [start, amount] : {std::pair{INT_MAX, 1}, std::pair{INT_MIN, -1}}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(start) + " + " + std::to_string(amount));
      c.set(start);
      engine::LogCapture log;
      const auto result = Await(c.add(amount));
      EXPECT_FALSE(result.isSuccess);
      EXPECT_THAT(result.message, ::testing::HasSubstr(std::string(c.name) + ": "));
      EXPECT_THAT(result.message, ::testing::HasSubstr("is outside the range of whole numbers"));
      EXPECT_EQ(c.get(), start);
    }
  }
}

TEST_P(ProfileSyncTest, AGemAddThatWouldLeaveTheIntRangeIsNotSent) {
  // One below the maximum, so adding 1 would still fit and adding 2 is the smallest amount that
  // does not.
  GiveMoney(INT_MAX - 1);
  engine::LogCapture log;
  EXPECT_FALSE(Await(user_->AddMoneyAsync(2)).isSuccess);
  EXPECT_TRUE(log.ContainsError("money: 2147483646 + 2 is outside the int range"));
  EXPECT_EQ(backend().Count(Http::Money, "PUT"), 0);
  EXPECT_EQ(user_->Money(), INT_MAX - 1);
}

// Both refusals are decided locally: 11 exceeds the balance of 10, and -1 would turn a spend into
// a gain. The result has an empty code and message and coin -1, so the reason is found only in the
// log.
TEST_P(ProfileSyncTest, UseMoneyRefusesOverdraftsAndNegativeAmountsLocally) {
  GiveMoney(10);
  struct Case {
    int amount;
    const char* error;
  };
  const std::vector<Case> cases = {{11, "Không đủ money"}, {-1, "money không thể truyền số âm"}};
  const int requests_before = backend().Count(Http::Money, "PUT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    engine::LogCapture log;
    const auto result = Await(user_->UseMoneyAsync(c.amount));
    EXPECT_FALSE(result.isSuccess);
    EXPECT_EQ(result.code, "");
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.coin, -1);
    EXPECT_TRUE(log.ContainsError(c.error));
    EXPECT_EQ(user_->Money(), 10);
  }
  EXPECT_EQ(backend().Count(Http::Money, "PUT"), requests_before);
}

// With an empty balance either complaint could seem to apply; the sign of the amount decides which
// one is logged.
TEST_P(ProfileSyncTest, NegativeSpendWithZeroBalanceIsRefusedAsNegative) {
  GiveMoney(0);
  engine::LogCapture log;
  EXPECT_FALSE(Await(user_->UseMoneyAsync(-1)).isSuccess);
  EXPECT_TRUE(log.ContainsError("money không thể truyền số âm"));
  EXPECT_FALSE(log.ContainsError("Không đủ money"));
}

TEST_P(ProfileSyncTest, SpendingTheWholeBalanceGoesToTheServerFirst) {
  GiveMoney(10);
  std::vector<int> changes;
  user_->onChangeMoney.Add(engine::Delegate<void(int)>(this, "money", [&](int m) { changes.push_back(m); }));

  const auto result = Await(user_->UseMoneyAsync(10));

  EXPECT_TRUE(result.isSuccess);
  EXPECT_EQ(user_->Money(), 0);
  EXPECT_EQ(changes, std::vector<int>{0});
  // A spend travels as a negative change to the balance, not as the new balance: using 10 sends
  // -10.
  EXPECT_EQ(Json::parse(backend().RequestsTo(Http::Money, "PUT").back().body), (Json{{"money", -10}}));
  EXPECT_EQ(Account().money, 0);
}

// The local check passes because 4 is within the known balance of 5, but the server has only 2
// left. The refusal does not correct the local figure; it stays at 5 until the balance is fetched
// again.
TEST_P(ProfileSyncTest, ServerRefusalOfAMoneyChangeLeavesTheLocalBalance) {
  GiveMoney(5);
  auto account = Account();
  account.money = 2;  // spent elsewhere meanwhile: the server refuses the overdraft
  backend().PutAccount(account);

  const auto result = Await(user_->UseMoneyAsync(4));

  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.code, "NOT_ENOUGH_MONEY");
  EXPECT_EQ(user_->Money(), 5);
}

TEST_P(ProfileSyncTest, AddMoneyAndGetMoneyMirrorTheServersBalance) {
  GiveMoney(3);
  int fired = 0;
  user_->onChangeMoney.Add(engine::Delegate<void(int)>(this, "count", [&](int) { ++fired; }));
  EXPECT_TRUE(Await(user_->AddMoneyAsync(4)).isSuccess);
  EXPECT_EQ(user_->Money(), 7);
  EXPECT_EQ(Account().money, 7);
  engine::LogCapture log;
  EXPECT_FALSE(Await(user_->AddMoneyAsync(-2)).isSuccess);
  EXPECT_TRUE(log.ContainsError("money không thể truyền số âm"));

  auto account = Account();
  account.money = 50;
  backend().PutAccount(account);
  EXPECT_TRUE(Await(user_->GetMoneyAsync()).isSuccess);
  EXPECT_EQ(user_->Money(), 50);
  // Two notifications: the add that gave 7 and the fetch that gave 50. The refused -2 raises none,
  // and GiveMoney ran before the listener was attached.
  EXPECT_EQ(fired, 2);
}

TEST_P(ProfileSyncTest, WinAndLossReportsCountOnTheServerOnly) {
  EXPECT_TRUE(Await(user_->SetWinLoseAsync(true)).isSuccess);
  EXPECT_TRUE(Await(user_->SetWinLoseAsync(true)).isSuccess);
  EXPECT_TRUE(Await(user_->SetWinLoseAsync(false)).isSuccess);
  EXPECT_EQ(Account().win, 2);
  EXPECT_EQ(Account().lose, 1);
  // The profile's own win counter is not raised by a report.
  EXPECT_EQ(user_->Win(), 0);
  EXPECT_EQ(Json::parse(backend().RequestsTo(Http::WinLose).front().body), (Json{{"result", true}}));
}

TEST_F(ProfileSyncTest, AWinLossReportLostOnTheNetworkIsReportedAsAFailure) {
  server().SetStatus(Http::WinLose, 500);
  const auto lost = Await(user_->SetWinLoseAsync(true));
  EXPECT_FALSE(lost.isSuccess);
  EXPECT_EQ(lost.code, "HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(lost.message, lost.code);
}

TEST_P(ProfileSyncTest, AddCurrencyPutsOneMemberToItsPathAndRefusesUnknownNames) {
  const auto result = Await(ZunboUser::AddCurrency("levelMapCurrent", 2));
  EXPECT_TRUE(result.isSuccess);
  const auto sent = backend().RequestsTo("/api/v1/user/level-map-current", "PUT");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Json::parse(sent[0].body), (Json{{"levelMapCurrent", 2}}));

  // An unknown name faults the task, so the caller gets an exception and not a result with
  // isSuccess false.
  auto unknown = ZunboUser::AddCurrency("gems", 1);
  EXPECT_TRUE(unknown.IsFaulted());
}

// The two kinds of value take different routes to zero: the balance of 8 is spent through the
// money endpoint, while coins and game data are cleared locally and uploaded.
TEST_P(ProfileSyncTest, ResetDataSpendsTheBalanceAndUploadsZeroes) {
  GiveMoney(8);
  user_->SetCoin(100);
  user_->SetGameData("{\"x\":1}");
  AwaitVoid(user_->ResetData());
  EXPECT_EQ(user_->Money(), 0);
  EXPECT_EQ(user_->Coin(), 0);
  EXPECT_EQ(user_->GameData(), "");
  const auto account = Account();
  EXPECT_EQ(account.money, 0);
  EXPECT_EQ(account.coin, 0);
  EXPECT_EQ(account.gameData, "");
}

SDK_SUITE_ON_BOTH_SERVERS(ProfileSyncTest);

}  // namespace
}  // namespace zunbo
