#include "devserver/store/sqlite_account_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <thread>

#include "devserver/store/sqlite_schema.h"
#include "devserver/store/store_factory.h"
#include "support/case_name.h"
#include "support/temp_data_dir.h"

namespace {

using devserver::AccountRecord;
using devserver::ChangeOutcome;
using devserver::ChangeResult;
using devserver::SqliteAccountStore;
using devserver::StoredAnswer;

constexpr std::int64_t kNow = 1'800'000'000;

/// Renders an outcome as its result and value, so a replay shows what the first call saw.
StoredAnswer Echo(const ChangeOutcome& outcome) {
  return {200, std::to_string(static_cast<int>(outcome.result)) + ":" + std::to_string(outcome.value)};
}

class SqliteAccountStoreTest : public testing::Test {
 protected:
  AccountRecord NewAccount(const std::string& device = "device-1") {
    return store_.Login({"com.zunbo.test", device, std::nullopt, "", kNow});
  }
  int Money(const std::string& id) { return store_.FindAccount(id)->money; }

  SqliteAccountStore store_{":memory:"};
};

TEST_F(SqliteAccountStoreTest, LoginFindsTheAccountOfDeviceAndPackageOrCreatesIt) {
  const AccountRecord first = store_.Login({"com.a", "dev", std::string("ads-1"), "ref-1", kNow});
  const AccountRecord again = store_.Login({"com.a", "dev", std::nullopt, "", kNow + 5});
  const AccountRecord other = store_.Login({"com.b", "dev", std::nullopt, "", kNow});
  EXPECT_EQ(first.id.size(), 24u);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.adsId, std::optional<std::string>("ads-1"));  // an absent adsId keeps the stored one
  EXPECT_EQ(again.lastLogin, kNow + 5);
  EXPECT_EQ(again.createdAt, kNow);
  EXPECT_NE(other.id, first.id);
  EXPECT_EQ(store_.LinkedUids(first.id), std::vector<std::string>{"ref-1"});
  EXPECT_EQ(store_.FindAccountsByDevice("dev").size(), 2u);
}

struct MoneyCase {
  const char* name;
  int start;
  int delta;
  ChangeResult result;
  int after;
};
void PrintTo(const MoneyCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class SqliteMoneyTest : public SqliteAccountStoreTest, public testing::WithParamInterface<MoneyCase> {};

TEST_P(SqliteMoneyTest, AppliesAChangeOnlyWhenTheBalanceStaysInRange) {
  const auto& c = GetParam();
  const std::string id = NewAccount().id;
  (void)store_.ChangeMoney(id, c.start, {}, Echo);
  ChangeOutcome seen;
  (void)store_.ChangeMoney(id, c.delta, {}, [&](const ChangeOutcome& outcome) {
    seen = outcome;
    return StoredAnswer{};
  });
  EXPECT_EQ(seen.result, c.result);
  EXPECT_EQ(seen.value, c.after);
  EXPECT_EQ(Money(id), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteMoneyTest,
                         testing::Values(MoneyCase{"SpendAll", 50, -50, ChangeResult::Applied, 0},
                                         MoneyCase{"OverdraftByOne", 50, -51, ChangeResult::Overdraft, 50},
                                         MoneyCase{"Add", 0, 7, ChangeResult::Applied, 7},
                                         MoneyCase{"PastIntMax", std::numeric_limits<int>::max(), 1,
                                                   ChangeResult::OutOfRange, std::numeric_limits<int>::max()},
                                         MoneyCase{"IntMinOnZero", 0, std::numeric_limits<int>::min(),
                                                   ChangeResult::Overdraft, 0}),
                         support::CaseName);

TEST_F(SqliteAccountStoreTest, ARepeatedKeyAnswersTheFirstAnswerAndAppliesNothing) {
  const std::string id = NewAccount().id;
  const devserver::OnceKey once{"key-1", "/api/v1/user/money"};
  const StoredAnswer first = store_.ChangeMoney(id, 30, once, Echo);
  const StoredAnswer repeat = store_.ChangeMoney(id, 30, once, Echo);
  EXPECT_EQ(repeat.body, first.body);
  EXPECT_EQ(Money(id), 30);
  // The same key on another path, or another key, is another operation.
  (void)store_.ChangeMoney(id, 5, {"key-1", "/api/v1/user/coin"}, Echo);
  (void)store_.ChangeMoney(id, 5, {"key-2", "/api/v1/user/money"}, Echo);
  EXPECT_EQ(Money(id), 40);
  // A refused spend is recorded too: its repeat refuses again even once the money is there.
  const StoredAnswer refused = store_.ChangeMoney(id, -100, {"key-3", "/api/v1/user/money"}, Echo);
  (void)store_.ChangeMoney(id, 100, {}, Echo);
  EXPECT_EQ(store_.ChangeMoney(id, -100, {"key-3", "/api/v1/user/money"}, Echo).body, refused.body);
  EXPECT_EQ(Money(id), 140);
}

TEST_F(SqliteAccountStoreTest, AnUnknownAccountChangesNothing) {
  ChangeOutcome seen{ChangeResult::Applied, 1};
  (void)store_.ChangeMoney("000000000000000000000000", 5, {}, [&](const ChangeOutcome& outcome) {
    seen = outcome;
    return StoredAnswer{};
  });
  EXPECT_EQ(seen.result, ChangeResult::NoAccount);
  EXPECT_FALSE(store_.SetCooldown("000000000000000000000000", {"k", kNow}));
}

TEST_F(SqliteAccountStoreTest, CountersRefuseALeaveOfTheIntRange) {
  const std::string id = NewAccount().id;
  ChangeOutcome seen;
  const auto keep = [&](const ChangeOutcome& outcome) {
    seen = outcome;
    return StoredAnswer{};
  };
  (void)store_.AddToCounter(id, devserver::Counter::Exp, -5, {}, keep);
  EXPECT_EQ(seen.result, ChangeResult::Applied);  // counters other than money may go below 0
  EXPECT_EQ(seen.value, -5);
  (void)store_.AddToCounter(id, devserver::Counter::Exp, std::numeric_limits<int>::min(), {}, keep);
  EXPECT_EQ(seen.result, ChangeResult::OutOfRange);
  EXPECT_EQ(store_.FindAccount(id)->exp, -5);
}

TEST_F(SqliteAccountStoreTest, ARewardIsConfirmedOnceWhenDueWithItsCooldownAndGems) {
  const std::string id = NewAccount().id;
  EXPECT_EQ(store_.PollReward(id, kNow).state, devserver::RewardPoll::State::NotFound);
  (void)store_.AnnounceReward(id, {1, "shopGemRewardCD_com.zunbo.test", kNow + 2, 300, 5, false}, {},
                              [](bool) { return StoredAnswer{}; });
  EXPECT_EQ(store_.PollReward(id, kNow + 1).state, devserver::RewardPoll::State::Pending);
  const auto confirmed = store_.PollReward(id, kNow + 2);
  ASSERT_EQ(confirmed.state, devserver::RewardPoll::State::Confirmed);
  EXPECT_EQ(confirmed.paidGems, 5);
  ASSERT_EQ(confirmed.cooldowns.size(), 1u);
  EXPECT_EQ(confirmed.cooldowns[0].expiresAt, kNow + 302);
  EXPECT_EQ(store_.PollReward(id, kNow + 3).state, devserver::RewardPoll::State::NotFound);
  EXPECT_EQ(Money(id), 5);
}

TEST_F(SqliteAccountStoreTest, TheFirstRewardPaysOnlyOncePerAccount) {
  const std::string id = NewAccount().id;
  for (int i = 0; i < 2; ++i) {
    (void)store_.AnnounceReward(id, {3, "", kNow, 0, 10, true}, {}, [](bool) { return StoredAnswer{}; });
    EXPECT_EQ(store_.PollReward(id, kNow).paidGems, i == 0 ? 10 : 0);
  }
  EXPECT_EQ(Money(id), 10);
  EXPECT_TRUE(store_.FindAccount(id)->firstRewardAd);
}

TEST_F(SqliteAccountStoreTest, APurchaseIsPendingUntilDueThenCompletedOnceThenFailed) {
  const std::string id = NewAccount().id;
  const std::string other = NewAccount("device-2").id;
  std::vector<devserver::PurchaseStatus> seen;
  const auto verify = [&](const std::string& account, std::int64_t now) {
    (void)store_.VerifyPurchase(account, {"token-1", "gem_pack", "com.zunbo.test", 100, 3, now, kNow + 4}, {},
                                [&](const devserver::PurchaseOutcome& outcome) {
                                  seen.push_back(outcome.status);
                                  return StoredAnswer{};
                                });
  };
  verify(id, kNow);
  verify(id, kNow + 3);
  verify(other, kNow + 4);  // the token belongs to the account that sent it first
  verify(id, kNow + 4);
  verify(id, kNow + 5);
  using S = devserver::PurchaseStatus;
  EXPECT_EQ(seen, (std::vector<S>{S::Pending, S::Pending, S::Failed, S::Completed, S::Failed}));
  EXPECT_EQ(Money(id), 100);
  EXPECT_EQ(store_.FindAccount(id)->coin, 3);
  EXPECT_EQ(Money(other), 0);
}

TEST_F(SqliteAccountStoreTest, APurchaseThatWouldLeaveTheIntRangeGrantsNothingAndKeepsItsToken) {
  const std::string id = NewAccount().id;
  (void)store_.ChangeMoney(id, std::numeric_limits<int>::max() - 50, {}, Echo);
  std::vector<devserver::PurchaseStatus> seen;
  const auto verify = [&] {
    (void)store_.VerifyPurchase(id, {"token-1", "gem_pack", "com.zunbo.test", 100, 0, kNow, kNow}, {},
                                [&](const devserver::PurchaseOutcome& outcome) {
                                  seen.push_back(outcome.status);
                                  return StoredAnswer{};
                                });
  };
  verify();
  EXPECT_EQ(Money(id), std::numeric_limits<int>::max() - 50);
  (void)store_.ChangeMoney(id, -1000, {}, Echo);
  verify();  // once there is room, the same purchase is still paid
  using S = devserver::PurchaseStatus;
  EXPECT_EQ(seen, (std::vector<S>{S::Failed, S::Completed}));
  EXPECT_EQ(Money(id), std::numeric_limits<int>::max() - 950);
}

TEST_F(SqliteAccountStoreTest, AFailNextRowIsTakenByExactlyOneRequest) {
  store_.SetFailNext("GET", "/api/v1/user/money", 503);
  store_.SetLatency(40);
  EXPECT_FALSE(store_.TakeRequestControl("PUT", "/api/v1/user/money").failStatus);
  const auto first = store_.TakeRequestControl("GET", "/api/v1/user/money");
  EXPECT_EQ(first.failStatus, std::optional<int>(503));
  EXPECT_EQ(first.latencyMs, 40);
  EXPECT_FALSE(store_.TakeRequestControl("GET", "/api/v1/user/money").failStatus);
}

TEST_F(SqliteAccountStoreTest, TheSharedSecretIsTheFirstOneStored) {
  EXPECT_EQ(store_.SharedSecret("first-secret"), "first-secret");
  EXPECT_EQ(store_.SharedSecret("second-secret"), "first-secret");
}

class SqliteFileTest : public testing::Test {
 protected:
  std::string File() const { return (dir_.path() / "dev.sqlite").string(); }
  support::TempDataDir dir_;
};

TEST_F(SqliteFileTest, AnEmptyAndAnOlderDatabaseAreMigratedAndACurrentOneKeepsItsData) {
  {
    devserver::SqliteConnection db(File());
    devserver::SqliteSchema::MigrateTo(db, 1);
    EXPECT_EQ(devserver::SqliteSchema::Version(db), 1);
  }
  std::string id;
  {
    SqliteAccountStore store(File());  // from version 1
    EXPECT_EQ(store.SchemaVersion(), devserver::SqliteSchema::kCurrentVersion);
    id = store.Login({"com.a", "dev", std::nullopt, "", kNow}).id;
    (void)store.ChangeMoney(id, 12, {}, Echo);
    store.SetFailNext("GET", "/x", 500);  // a table of version 2
  }
  SqliteAccountStore reopened(File());
  EXPECT_EQ(reopened.SchemaVersion(), devserver::SqliteSchema::kCurrentVersion);
  EXPECT_EQ(reopened.FindAccount(id)->money, 12);
  SqliteAccountStore fresh(":memory:");
  EXPECT_EQ(fresh.SchemaVersion(), devserver::SqliteSchema::kCurrentVersion);
}

TEST_F(SqliteFileTest, ADatabaseOfANewerVersionIsRefused) {
  { SqliteAccountStore store(File()); }
  {
    devserver::SqliteConnection db(File());
    db.Execute("UPDATE schema_version SET version = 99");
  }
  const auto opened = devserver::StoreFactory::Open("sqlite:" + File());
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find("schema version 99"), std::string::npos) << opened.error();
}

TEST_F(SqliteFileTest, ConcurrentSpendsFromTwoConnectionsNeverOverdraft) {
  SqliteAccountStore a(File());
  SqliteAccountStore b(File());
  const std::string id = a.Login({"com.a", "dev", std::nullopt, "", kNow}).id;
  (void)a.ChangeMoney(id, 100, {}, Echo);
  std::atomic<int> applied = 0;
  const auto spend = [&](SqliteAccountStore& store) {
    for (int i = 0; i < 40; ++i) {
      (void)store.ChangeMoney(id, -3, {}, [&](const ChangeOutcome& outcome) {
        if (outcome.result == ChangeResult::Applied) ++applied;
        return StoredAnswer{};
      });
    }
  };
  std::thread first(spend, std::ref(a));
  std::thread second(spend, std::ref(b));
  first.join();
  second.join();
  EXPECT_EQ(applied.load(), 33);  // 100 / 3
  EXPECT_EQ(b.FindAccount(id)->money, 1);
}

TEST(StoreFactory, NamesWhatIsWrongWithAnAddress) {
  for (const char* address : {"mysql://x", "sqlite:", "postgresql://127.0.0.1/db"}) {
    const auto opened = devserver::StoreFactory::Open(address);
    EXPECT_FALSE(opened.ok()) << address;
    EXPECT_FALSE(opened.error().empty());
  }
  EXPECT_TRUE(devserver::StoreFactory::Open("sqlite::memory:").ok());
}

TEST(StoreFactory, ShowsAnAddressWithoutItsPassword) {
  EXPECT_EQ(devserver::StoreFactory::Shown("postgresql://zunbo:s3cret@127.0.0.1:5432/dev"),
            "postgresql://zunbo:***@127.0.0.1:5432/dev");
  EXPECT_EQ(devserver::StoreFactory::Shown("postgres://127.0.0.1/dev?user=z&password=s3cret&sslmode=disable"),
            "postgres://127.0.0.1/dev?user=z&password=***&sslmode=disable");
  EXPECT_EQ(devserver::StoreFactory::Shown("postgresql://zunbo@127.0.0.1/dev"), "postgresql://zunbo@127.0.0.1/dev");
  EXPECT_EQ(devserver::StoreFactory::Shown("sqlite:/tmp/a:b@c"), "sqlite:/tmp/a:b@c");
}

}  // namespace
