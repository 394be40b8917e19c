/*
 * Checks the PostgreSQL account store against a real cluster: schema steps, value ranges,
 * idempotency keys, rewards, purchases and lost connections. The fixture opens store_ on url_;
 * several tests open a second store on the same address and work on both at once, so the
 * guarantees have to hold in the database and not just inside one store object. Changing calls
 * take a function that renders their outcome into a StoredAnswer, and that answer is what a
 * repeated key gets back. The render functions here write plain numbers, which lets a test compare
 * whole bodies.
 */
#include "devserver/store/postgres_account_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "devserver/store/postgres_schema.h"
#include "support/pg_cluster_fixture.h"
#include "support/run_together.h"

namespace devserver {
namespace {

// Renders "result:value". In the literal bodies below, 0 is an applied change, 2 a value out of
// range and 3 an unknown account, so reordering ChangeResult would break them.
StoredAnswer RenderChange(const ChangeOutcome& o) {
  return {o.result == ChangeResult::Applied ? 200 : 400,
          std::to_string(static_cast<int>(o.result)) + ":" + std::to_string(o.value)};
}
// The flag tells whether the account existed; an unknown one is rendered as 404.
StoredAnswer RenderFlag(bool existed) { return {existed ? 200 : 404, existed ? "yes" : "no"}; }
// Renders "status:money:coin", with 0 for pending, 1 for completed and 2 for failed. Money and
// coin are the balances after the call, not the amounts bought. The HTTP status is 200 in each
// case, so the verdict stands in the body alone.
StoredAnswer RenderPurchase(const PurchaseOutcome& o) {
  return {200,
          std::to_string(static_cast<int>(o.status)) + ":" + std::to_string(o.money) + ":" + std::to_string(o.coin)};
}

class PostgresAccountStoreTest : public support::PgClusterTest {
 protected:
  void SetUp() override {
    PgClusterTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only. Without this check the
    // store would be opened although the cluster is not ready.
    if (HasFatalFailure()) return;
    store_ = std::make_unique<PostgresAccountStore>(url_);
  }

  /// Logs a device in and gives it `money` gems.
  std::string Account(const std::string& device, int money = 0) {
    const AccountRecord a = store_->Login({"pkg", device, std::nullopt, "", 1000});
    // The empty key keeps this change out of the idempotency records, so preparing an account
    // cannot clash with the keys a test uses.
    if (money != 0) store_->ChangeMoney(a.id, money, {}, RenderChange);
    return a.id;
  }
  int Money(const std::string& id) { return store_->FindAccount(id).value().money; }

  std::unique_ptr<PostgresAccountStore> store_;
};

TEST_F(PostgresAccountStoreTest, CreatesTheSchemaOnAnEmptyDatabaseAndKeepsItsDataWhenReopened) {
  EXPECT_EQ(store_->SchemaVersion(), PostgresSchema::kCurrentVersion);
  const std::string id = Account("dev-1", 42);
  // Ids are counted up and padded to 24 digits. The literal holds only if this is the first
  // account in the database, so the test depends on starting with an empty one.
  EXPECT_EQ(id, "000000000000000000000001");
  // Opened while store_ is still connected; opening a database that already has the schema must
  // leave its rows alone.
  PostgresAccountStore reopened(url_);
  EXPECT_EQ(reopened.SchemaVersion(), PostgresSchema::kCurrentVersion);
  EXPECT_EQ(reopened.FindAccount(id).value().money, 42);
}

TEST_F(PostgresAccountStoreTest, MigratesADatabaseOfAnOlderVersionAndRefusesANewerOne) {
  auto older = Cluster()->AddDatabase("older_schema");
  ASSERT_TRUE(older.ok()) << older.error();
  {
    // The inner block closes this connection before the store opens the same database. MigrateTo
    // stops at step 1, which leaves an older schema for the constructor to bring up to date.
    PgConnection db(older.value());
    PostgresSchema::MigrateTo(db, 1);
    EXPECT_EQ(PostgresSchema::Version(db), 1);
  }
  PostgresAccountStore migrated(older.value());
  // This 2 and the one in the message below have to follow PostgresSchema::kCurrentVersion when a
  // step is added.
  EXPECT_EQ(migrated.SchemaVersion(), 2);
  migrated.SetFailNext("GET", "/x", 503);  // a table of step 2
  EXPECT_EQ(migrated.TakeRequestControl("GET", "/x").failStatus, 503);

  PgConnection(url_).Exec("UPDATE schema_version SET version = 99");
  // OpenPostgresAccountStore hands the failure back as an error value, so the message can be
  // inspected without catching an exception.
  auto refused = OpenPostgresAccountStore(url_);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("schema version 99, newer than this program's 2"), std::string::npos);
}

TEST_F(PostgresAccountStoreTest, AWrongPasswordFailsWithoutShowingAnyPassword) {
  const std::string real = url_.substr(url_.find(':', 13) + 1, url_.find('@') - url_.find(':', 13) - 1);
  std::string wrong = url_;
  wrong.replace(wrong.find(real), real.size(), "not-the-password");
  auto refused = OpenPostgresAccountStore(wrong);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("password authentication failed"), std::string::npos) << refused.error();
  EXPECT_EQ(refused.error().find(real), std::string::npos);
  EXPECT_EQ(refused.error().find("not-the-password"), std::string::npos);
}

TEST_F(PostgresAccountStoreTest, MoneyAndCountersChangeOnlyWithinTheirRanges) {
  struct Case {
    int start;
    int delta;
    ChangeResult result;
    int value;
  };
  // Money stays within 0 and INT_MAX, both included. A refused row expects the unchanged balance:
  // 10 - 11 is an overdraft and leaves 10, and INT_MAX - 1 + 2 would be one past the maximum. The
  // INT_MIN row fails if the sum or a negated delta is worked out in int.
  const Case money[] = {{10, -10, ChangeResult::Applied, 0},
                        {10, -11, ChangeResult::Overdraft, 10},
                        {5, 0, ChangeResult::Applied, 5},
                        {0, INT_MIN, ChangeResult::Overdraft, 0},
                        {INT_MAX - 1, 1, ChangeResult::Applied, INT_MAX},
                        {INT_MAX - 1, 2, ChangeResult::OutOfRange, INT_MAX - 1}};
  int n = 0;
  for (const Case& c : money) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta));
    // Each case gets its own device and so its own account, which keeps the starting balances
    // independent.
    const std::string id = Account("money-" + std::to_string(++n), c.start);
    EXPECT_EQ(store_->ChangeMoney(id, c.delta, {}, RenderChange).body,
              std::to_string(static_cast<int>(c.result)) + ":" + std::to_string(c.value));
    EXPECT_EQ(Money(id), c.value);
  }
  const std::string id = Account("counters");
  EXPECT_EQ(store_->AddToCounter(id, Counter::Coin, -5, {}, RenderChange).body, "0:-5");  // coins may go below 0
  // -5 + INT_MIN falls below the int range, so the counter keeps its -5.
  EXPECT_EQ(store_->AddToCounter(id, Counter::Coin, INT_MIN, {}, RenderChange).body, "2:-5");
  EXPECT_EQ(store_->AddToCounter(id, Counter::HighRecord, INT_MAX, {}, RenderChange).body, "0:2147483647");
  EXPECT_EQ(store_->AddToCounter(id, Counter::HighRecord, 1, {}, RenderChange).body, "2:2147483647");
  // An id that no account has is reported as a result of its own, with value 0, and no account is
  // created for it.
  EXPECT_EQ(store_->ChangeMoney("ffffffffffffffffffffffff", 5, {}, RenderChange).body, "3:0");
  EXPECT_EQ(store_->AddToCounter("ffffffffffffffffffffffff", Counter::Exp, 5, {}, RenderChange).body, "3:0");
}

TEST_F(PostgresAccountStoreTest, ARepeatedIdempotencyKeyAnswersTheFirstAnswerAndAppliesNothing) {
  const std::string id = Account("dev", 3);
  const OnceKey spend{"key-1", "/api/v1/user/money"};
  // 3 - 5 would leave -2, so this is refused, and the refusal is stored under the key.
  const StoredAnswer refused = store_->ChangeMoney(id, -5, spend, RenderChange);
  EXPECT_EQ(refused.status, 400);
  store_->ChangeMoney(id, 10, {}, RenderChange);
  // The refusal was recorded: its repeat refuses again although the balance would now allow it.
  const StoredAnswer repeat = store_->ChangeMoney(id, -5, spend, RenderChange);
  EXPECT_EQ(repeat.status, refused.status);
  EXPECT_EQ(repeat.body, refused.body);
  // 3 + 10 = 13; had the repeat been applied, 8 would be left.
  EXPECT_EQ(Money(id), 13);
  // The same key on another path, or of another account, is another operation.
  EXPECT_EQ(store_->AddToCounter(id, Counter::Coin, 4, {"key-1", "/api/v1/user/coin"}, RenderChange).body, "0:4");
  const std::string other = Account("other", 5);
  // The other account holds 5, so the same key and path spend it down to 0 as a first use.
  EXPECT_EQ(store_->ChangeMoney(other, -5, spend, RenderChange).body, "0:0");
}

TEST_F(PostgresAccountStoreTest, ConcurrentSpendsFromTwoStoresNeverOverdraft) {
  const std::string id = Account("spender", 100);
  PostgresAccountStore second(url_);
  std::atomic<int> applied{0};
  support::RunTogether(16, [&](int t) {
    // Even threads use the fixture's store and odd ones the second. The cast gives both branches
    // of the conditional the common type AccountStore.
    AccountStore& store = t % 2 == 0 ? static_cast<AccountStore&>(*store_) : second;
    for (int i = 0; i < 25; ++i) {
      // Checking the balance and lowering it must be one step in the database. If two spends could
      // both see the last gem, more than 100 would be applied or the balance would drop below 0.
      const StoredAnswer a = store.ChangeMoney(id, -1, {}, RenderChange);
      if (a.status == 200) ++applied;
    }
  });
  EXPECT_EQ(applied.load(), 100);  // 400 tries at a balance of 100
  EXPECT_EQ(Money(id), 0);
}

TEST_F(PostgresAccountStoreTest, ConcurrentRepeatsOfOneKeyFromTwoStoresApplyOnce) {
  const std::string id = Account("repeater", 0);
  PostgresAccountStore second(url_);
  // Sized before the threads start, and each thread writes only its own element, so no lock is
  // needed.
  std::vector<std::string> bodies(16);
  support::RunTogether(16, [&](int t) {
    AccountStore& store = t % 2 == 0 ? static_cast<AccountStore&>(*store_) : second;
    bodies[static_cast<std::size_t>(t)] = store.ChangeMoney(id, 7, {"same", "/api/v1/user/money"}, RenderChange).body;
  });
  // The set collapses equal bodies: all 16 callers get "0:7", including those that lost the race
  // and receive the stored answer of the one that was applied.
  EXPECT_EQ(std::set<std::string>(bodies.begin(), bodies.end()), std::set<std::string>{"0:7"});
  EXPECT_EQ(Money(id), 7);
}

TEST_F(PostgresAccountStoreTest, CountersAndFirstLoginsFromTwoStoresAddUp) {
  PostgresAccountStore second(url_);
  std::vector<std::string> ids(16);
  support::RunTogether(16, [&](int t) {
    AccountStore& store = t % 2 == 0 ? static_cast<AccountStore&>(*store_) : second;
    // All threads log the same new device in at about the same time, so the creation of the
    // account itself is raced as well.
    ids[static_cast<std::size_t>(t)] = store.Login({"pkg", "shared-device", std::nullopt, "", 5}).id;
    for (int i = 0; i < 20; ++i) {
      // Of the 20 rounds, i = 0, 4, 8, 12 and 16 count as losses, which gives 5 losses and 15 wins
      // per thread.
      store.RecordWinLose(ids[static_cast<std::size_t>(t)], i % 4 != 0, {},
                          [](const WinLoseOutcome&) { return StoredAnswer{}; });
      store.AddToCounter(ids[static_cast<std::size_t>(t)], Counter::Coin, 3, {}, RenderChange);
    }
  });
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);  // one account for one device
  const AccountRecord a = store_->FindAccount(ids[0]).value();
  // Lost updates would make these sums too small: 240 wins, 80 losses and 960 coins.
  EXPECT_EQ(a.win, 16 * 15);
  EXPECT_EQ(a.lose, 16 * 5);
  EXPECT_EQ(a.coin, 16 * 20 * 3);
  EXPECT_EQ(store_->ListAccounts().size(), 1u);
}

TEST_F(PostgresAccountStoreTest, RacingRewardPollsConfirmOnceAndAFirstRewardGiftPaysOnce) {
  const std::string id = Account("viewer");
  // The reward falls due at 100, brings a cooldown of 300 and a gift of 5 gems. The last value
  // marks the gift as one that is paid for the first reward only.
  const PendingReward gift{1, "shop_video", 100, 300, 5, true};
  store_->AnnounceReward(id, gift, {}, RenderFlag);
  EXPECT_EQ(store_->PollReward(id, 99).state, RewardPoll::State::Pending);
  std::atomic<int> confirmed{0};
  // The twelve polls run at the moment the reward falls due; the first to take it confirms it, and
  // the others must not pay a second time.
  support::RunTogether(12, [&](int) {
    if (store_->PollReward(id, 100).state == RewardPoll::State::Confirmed) ++confirmed;
  });
  EXPECT_EQ(confirmed.load(), 1);
  EXPECT_EQ(Money(id), 5);
  ASSERT_EQ(store_->Cooldowns(id).size(), 1u);
  // 100 + 300 = 400: the store keeps the moment at which the cooldown ends, not the seconds left.
  EXPECT_EQ(store_->Cooldowns(id)[0].expiresAt, 400);
  EXPECT_EQ(store_->PollReward(id, 500).state, RewardPoll::State::NotFound);
  // Announced again with the same due time, which at 500 is long past, so the next poll confirms
  // it at once.
  store_->AnnounceReward(id, gift, {}, RenderFlag);
  const RewardPoll again = store_->PollReward(id, 500);
  EXPECT_EQ(again.state, RewardPoll::State::Confirmed);
  EXPECT_EQ(again.paidGems, 0);  // the gift was paid already
  EXPECT_EQ(Money(id), 5);
}

TEST_F(PostgresAccountStoreTest, APurchaseIsPendingUntilDueThenCompletesOnceForItsOwnAccount) {
  const std::string id = Account("buyer");
  const std::string other = Account("thief");
  // 100 gems and 7 coins, verified at time 50 and due at 60.
  PurchaseInput input{"tok-1", "gems_100", "pkg", 100, 7, 50, 60};
  // The first account to present a token owns it, even while the purchase is still pending.
  EXPECT_EQ(store_->VerifyPurchase(other, input, {}, RenderPurchase).body, "0:0:0");  // pending for "thief"
  EXPECT_EQ(store_->VerifyPurchase(id, input, {}, RenderPurchase).body, "2:0:0");     // another account's token
  input.now = 60;
  EXPECT_EQ(store_->VerifyPurchase(other, input, {}, RenderPurchase).body, "1:100:7");
  EXPECT_EQ(store_->VerifyPurchase(other, input, {}, RenderPurchase).body, "2:100:7");  // completed before
  input.purchaseToken = "tok-2";
  // At time 60 this token is due at once, so the range is what decides: 100 + INT_MAX does not
  // fit. The body still shows 100 and 7, so neither the gems nor the coins were added.
  input.gems = INT_MAX;
  EXPECT_EQ(store_->VerifyPurchase(other, input, {}, RenderPurchase).body, "2:100:7");  // would leave the int range
  EXPECT_EQ(Money(other), 100);
}

TEST_F(PostgresAccountStoreTest, ConnectionsTheServerEndedAreReplacedWithoutLosingAChange) {
  const std::string id = Account("survivor", 10);
  // Four threads at once make the pool open several connections; together they raise the balance
  // from 10 to 14.
  support::RunTogether(4, [&](int) { store_->ChangeMoney(id, 1, {}, RenderChange); });  // several pooled connections
  PgConnection admin(url_);
  // Ends the sessions by their application name and spares the one that runs this query.
  const PgResult ended = admin.Exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
      "WHERE application_name = 'zunbo-devserver' AND pid <> pg_backend_pid()");
  ASSERT_GE(ended.rows(), 1);
  // Four calls in a row can each meet a dead connection; a change must then be run again on a new
  // one.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(store_->ChangeMoney(id, -1, {}, RenderChange).status, 200);
  // 14 - 4 = 10 shows that no change was lost and none was applied twice.
  EXPECT_EQ(Money(id), 10);
}

TEST_F(PostgresAccountStoreTest, KeepsSecretsControlRowsAndReportsAsGiven) {
  PostgresAccountStore second(url_);
  EXPECT_EQ(store_->SharedSecret("first"), "first");
  // The first secret stored wins: a later proposal is dropped and the stored value returned, so
  // servers on one database share a secret.
  EXPECT_EQ(second.SharedSecret("second"), "first");
  store_->SetFailNext("PUT", "/api/v1/user/money", 500);
  store_->SetLatency(25);
  std::atomic<int> failed{0};
  support::RunTogether(8, [&](int) {
    // Taking the control row uses up the forced failure, so one of eight simultaneous takers gets
    // it, while the latency applies to all of them.
    const RequestControl c = second.TakeRequestControl("PUT", "/api/v1/user/money");
    if (c.failStatus == 500) ++failed;
    EXPECT_EQ(c.latencyMs, 25);
  });
  EXPECT_EQ(failed.load(), 1);
  EXPECT_THROW(store_->SetLatency(-1), StoreError);

  const std::string id = Account("reporter");
  // A repeated login with a uid links that uid and stores the new ads id on the existing account.
  store_->Login({"pkg", "reporter", std::string("ads-1"), "ref-a", 2000});
  store_->LinkUid(id, "ref-b", {}, RenderFlag);
  EXPECT_EQ(store_->LinkedUids(id), (std::vector<std::string>{"ref-a", "ref-b"}));
  EXPECT_EQ(store_->FindAccount(id).value().adsId, "ads-1");
  store_->Login({"pkg", "reporter", std::nullopt, "", 3000});
  EXPECT_EQ(store_->FindAccount(id).value().adsId, "ads-1");  // a login without one keeps it
  EXPECT_EQ(store_->RecordTracking(id, {"cl-tr", "banner", "u", "a", "pkg", "uu", 5}, {}, RenderFlag).status, 200);
  EXPECT_EQ(store_->RecordTracking("nobody", {"cl-tr", "banner", "u", "a", "pkg", "uu", 5}, {}, RenderFlag).status,
            404);
  // "z_key" is stored before "a_key", yet "a_key" is read back first, so the rows come sorted by
  // key and not by insertion.
  store_->ReportInterstitial(id, {"z_key", 10}, {}, [](const std::vector<CooldownRow>&) { return StoredAnswer{}; });
  EXPECT_TRUE(store_->SetCooldown(id, {"a_key", 20}));
  EXPECT_FALSE(store_->SetCooldown("nobody", {"a_key", 20}));
  const auto rows = store_->Cooldowns(id);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "a_key");
  EXPECT_EQ(store_->TrackingReports(id).at(0).kind, "cl-tr");
  // The render function gets the account as it is after the upload, or no value when the id is
  // unknown, so the answer can be built from the new state.
  const StoredAnswer uploaded = store_->UploadProfile(
      id, {1, 2, 3, 4, "ZGF0YQ=="}, {}, [](const std::optional<AccountRecord>& a) {
        return StoredAnswer{a ? 200 : 404, a ? a->gameData + ":" + std::to_string(a->highRecord) : ""};
      });
  EXPECT_EQ(uploaded.body, "ZGF0YQ==:4");
}

}  // namespace
}  // namespace devserver
