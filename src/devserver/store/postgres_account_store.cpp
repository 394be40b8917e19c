/*
 * Keeps accounts, cooldowns, rewards, purchases and control rows in PostgreSQL, with the decisions
 * made inside the SQL so that several server processes can share one database. Plain reads and
 * single-statement writes borrow a connection through pool_.With, while operations of several
 * statements go through InTransaction. Changes that carry an OnceKey go through Once, which claims
 * the key, applies the change, renders the answer and records it in one transaction. The
 * constructor migrates the schema first, so the other methods can rely on its tables.
 */
#include "devserver/store/postgres_account_store.h"

#include <limits>

#include "devserver/store/postgres_schema.h"

namespace devserver {
namespace {

constexpr const char* kSecretName = "token_secret";
constexpr const char* kLatencyName = "latency_ms";
constexpr int kLatencyLimitMs = 600000;

// A macro rather than a constant, so that it joins the neighbouring SQL literals at compile time.
// ReadAccount reads these columns by position: a column added, removed or moved here must be
// changed there too.
#define ACCOUNT_COLUMNS                                                                                   \
  "id, game_package_id, device_id, ads_id, coin, money, exp, level_map_current, high_record, win, lose, " \
  "game_data, first_reward_ad, created_at, last_login"

AccountRecord ReadAccount(const PgResult& r, int row) {
  AccountRecord a;
  a.id = r.Text(row, 0);
  a.gamePackageId = r.Text(row, 1);
  a.deviceId = r.Text(row, 2);
  // NULL stays nullopt; without the check it would turn into an empty string and look like an id
  // that was sent.
  if (!r.IsNull(row, 3)) a.adsId = r.Text(row, 3);
  a.coin = r.Int(row, 4);
  a.money = r.Int(row, 5);
  a.exp = r.Int(row, 6);
  a.levelMapCurrent = r.Int(row, 7);
  a.highRecord = r.Int(row, 8);
  a.win = r.Int(row, 9);
  a.lose = r.Int(row, 10);
  a.gameData = r.Text(row, 11);
  a.firstRewardAd = r.Bool(row, 12);
  a.createdAt = r.Int64(row, 13);
  a.lastLogin = r.Int64(row, 14);
  return a;
}

std::vector<AccountRecord> ReadAccounts(const PgResult& r) {
  std::vector<AccountRecord> out;
  out.reserve(static_cast<std::size_t>(r.rows()));
  for (int i = 0; i < r.rows(); ++i) out.push_back(ReadAccount(r, i));
  return out;
}

std::vector<CooldownRow> ReadCooldowns(PgConnection& db, const std::string& id) {
  // The "C" collation sorts by byte value, so the order does not depend on the locale of the
  // database.
  const PgResult r = db.Exec("SELECT key, expires_at FROM cooldowns WHERE account_id = $1 ORDER BY key COLLATE \"C\"",
                             {id});
  std::vector<CooldownRow> out;
  out.reserve(static_cast<std::size_t>(r.rows()));
  for (int i = 0; i < r.rows(); ++i) out.push_back({r.Text(i, 0), r.Int64(i, 1)});
  return out;
}

/// Sets one cooldown row of an existing account; false when the account is unknown.
bool UpsertCooldown(PgConnection& db, const std::string& id, const CooldownRow& row) {
  // The SELECT yields no row for an unknown account, so nothing is inserted and the count is 0.
  // RETURNING 1 gives a row for an insert and an update alike, so one row means the time was
  // stored, even when it is earlier than the one before.
  return db.Exec(
               "INSERT INTO cooldowns (account_id, key, expires_at) "
               "SELECT $1, $2, $3::bigint WHERE EXISTS (SELECT 1 FROM accounts WHERE id = $1) "
               "ON CONFLICT (account_id, key) DO UPDATE SET expires_at = EXCLUDED.expires_at RETURNING 1",
               {id, row.key, row.expiresAt})
             .rows() == 1;
}

/// The statement that adds $2 to one int column of account $1 when the sum stays in
/// [low, INT_MAX], answering (the value after, or NULL when refused; the value before, or NULL
/// for an unknown account). The column names are fixed text here, never outside input.
std::string AddStatement(const char* column, std::int64_t low) {
  const std::string c = column;
  // The sum is tested as bigint because an integer addition past the range would raise an error
  // instead of refusing. The outer SELECT reads accounts as of the start of the statement, so it
  // does not see the UPDATE. With money 5, low 0 and a delta of -8 the sum is -3: no row changes
  // and the answer is (NULL, 5). With a delta of 3 it is (8, 5).
  return "WITH changed AS (UPDATE accounts SET " + c + " = " + c + " + $2::integer WHERE id = $1 AND " + c +
         "::bigint + $2::bigint BETWEEN " + std::to_string(low) + " AND 2147483647 RETURNING " + c +
         ") SELECT (SELECT " + c + " FROM changed), (SELECT " + c + " FROM accounts WHERE id = $1)";
}

/// Runs an AddStatement and classifies what happened; `refusal` names a refused change.
ChangeOutcome AddChecked(PgConnection& db, const std::string& statement, const std::string& id, int delta,
                         ChangeResult refusal) {
  const PgResult r = db.Exec(statement, {id, delta});
  // The outer SELECT has no FROM, so it gives exactly one row and row 0 can be read unchecked. A
  // value in column 0 means applied. If both are NULL the account is unknown, so column 1 must be
  // tested before a refusal is reported with the unchanged value.
  if (!r.IsNull(0, 0)) return {ChangeResult::Applied, r.Int(0, 0)};
  if (r.IsNull(0, 1)) return {ChangeResult::NoAccount, 0};
  return {refusal, r.Int(0, 1)};
}

}  // namespace

PostgresAccountStore::PostgresAccountStore(const std::string& address, int pool_size) : pool_(address, pool_size) {
  // This is the first use of the pool and so opens its first connection; a failed connect or
  // migration throws out of the constructor.
  pool_.With([](PgConnection& db) { PostgresSchema::Migrate(db); });
}

template <class Body>
auto PostgresAccountStore::InTransaction(Body&& body) {
  // The body is passed by reference and not moved, because it may run several times: Transaction
  // repeats it after a serialization failure or deadlock, and With repeats it on another
  // connection after PgConnectionLost. A body must therefore build its result afresh on each run
  // and have no effects outside the database.
  return pool_.With([&body](PgConnection& db) { return db.Transaction(body); });
}

template <class Outcome, class Apply>
StoredAnswer PostgresAccountStore::Once(const std::string& id, const OnceKey& once, Apply apply,
                                        const Render<Outcome>& render) {
  return InTransaction([&](PgConnection& db) -> StoredAnswer {
    if (!once.key.empty()) {
      // Claiming the key first: a concurrent repeat blocks on the unique key until this
      // transaction ends, then finds the key taken and reads the answer recorded here.
      const PgResult claimed = db.Exec(
          "INSERT INTO idempotency (account_id, path, key, status, body) VALUES ($1, $2, $3, 0, '') "
          "ON CONFLICT DO NOTHING RETURNING 1",
          {id, once.path, once.key});
      // No row back means the key was already taken, so the recorded answer is returned and
      // neither apply nor render runs. The lookup uses account, path and key together, so the same
      // key sent to another path does not find this answer.
      if (claimed.rows() == 0) {
        const PgResult stored = db.Exec(
            "SELECT status, body FROM idempotency WHERE account_id = $1 AND path = $2 AND key = $3",
            {id, once.path, once.key});
        if (stored.rows() != 1) throw StoreError("the recorded answer of an Idempotency-Key is missing");
        return {stored.Int(0, 0), stored.Text(0, 1)};
      }
    }
    // The claimed row still holds status 0 and an empty body until the UPDATE below fills it in
    // the same transaction. If apply or render throws, the rollback removes the claim along with
    // the change, and a re-send of the key starts from nothing.
    StoredAnswer answer = render(apply(db));
    if (!once.key.empty()) {
      db.Exec("UPDATE idempotency SET status = $4::integer, body = $5 WHERE account_id = $1 AND path = $2 AND key = $3",
              {id, once.path, once.key, answer.status, answer.body});
    }
    return answer;
  });
}

int PostgresAccountStore::SchemaVersion() {
  return pool_.With([](PgConnection& db) { return PostgresSchema::Version(db); });
}

std::string PostgresAccountStore::SharedSecret(const std::string& candidate) {
  return InTransaction([&](PgConnection& db) {
    // The first candidate to be stored wins and later ones are ignored, so the value must be read
    // back: returning the candidate would let two servers sign with different secrets.
    db.Exec("INSERT INTO settings (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
            {kSecretName, candidate});
    // A new statement sees a secret another server committed meanwhile.
    const PgResult r = db.Exec("SELECT value FROM settings WHERE name = $1", {kSecretName});
    if (r.rows() != 1) throw StoreError("the shared token secret is missing");
    return r.Text(0, 0);
  });
}

// The id is the sequence number in hex, padded to 24 digits: 255 becomes 22 zeros and "ff". A
// repeated login also draws a number that is then unused, so ids can have gaps. On conflict only
// last_login and ads_id are touched; created_at keeps the first login, and COALESCE keeps the
// stored ads_id when none was sent.
AccountRecord PostgresAccountStore::Login(const LoginInput& input) {
  return InTransaction([&](PgConnection& db) {
    // One statement finds or creates, so concurrent first logins of a device make one account.
    const PgResult r = db.Exec(
        "WITH n AS (SELECT nextval('account_seq') AS seq) "
        "INSERT INTO accounts (seq, id, game_package_id, device_id, ads_id, created_at, last_login) "
        "SELECT seq, lpad(to_hex(seq), 24, '0'), $1, $2, $3, $4::bigint, $4::bigint FROM n "
        "ON CONFLICT (game_package_id, device_id) DO UPDATE SET last_login = EXCLUDED.last_login, "
        "ads_id = COALESCE(EXCLUDED.ads_id, accounts.ads_id) RETURNING " ACCOUNT_COLUMNS,
        {input.gamePackageId, input.deviceId, input.adsId, input.now});
    AccountRecord account = ReadAccount(r, 0);
    if (!input.uidReward.empty()) {
      // Runs in the login's transaction, so a failure here also undoes a newly created account.
      db.Exec("INSERT INTO linked_uids (account_id, uid) VALUES ($1, $2)", {account.id, input.uidReward});
    }
    return account;
  });
}

std::optional<AccountRecord> PostgresAccountStore::FindAccount(const std::string& id) {
  return pool_.With([&](PgConnection& db) -> std::optional<AccountRecord> {
    const PgResult r = db.Exec("SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE id = $1", {id});
    if (r.rows() == 0) return std::nullopt;
    return ReadAccount(r, 0);
  });
}

std::vector<AccountRecord> PostgresAccountStore::FindAccountsByDevice(const std::string& deviceId) {
  return pool_.With([&](PgConnection& db) {
    return ReadAccounts(
        db.Exec("SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE device_id = $1 ORDER BY seq", {deviceId}));
  });
}

std::vector<AccountRecord> PostgresAccountStore::ListAccounts() {
  return pool_.With(
      [](PgConnection& db) { return ReadAccounts(db.Exec("SELECT " ACCOUNT_COLUMNS " FROM accounts ORDER BY seq")); });
}

std::vector<std::string> PostgresAccountStore::LinkedUids(const std::string& id) {
  return pool_.With([&](PgConnection& db) {
    const PgResult r = db.Exec("SELECT uid FROM linked_uids WHERE account_id = $1 ORDER BY seq", {id});
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i) out.push_back(r.Text(i, 0));
    return out;
  });
}

StoredAnswer PostgresAccountStore::LinkUid(const std::string& id, const std::string& uid, const OnceKey& once,
                                           const Render<bool>& render) {
  return Once<bool>(
      id, once,
      [&](PgConnection& db) {
        // The EXISTS test and the insert are one statement; an unknown account gives no row, and
        // render receives false.
        return db.Exec(
                     "INSERT INTO linked_uids (account_id, uid) SELECT $1, $2 "
                     "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = $1) RETURNING 1",
                     {id, uid})
                   .rows() == 1;
      },
      render);
}

StoredAnswer PostgresAccountStore::UploadProfile(const std::string& id, const ProfileFields& fields,
                                                 const OnceKey& once,
                                                 const Render<std::optional<AccountRecord>>& render) {
  return Once<std::optional<AccountRecord>>(
      id, once,
      [&](PgConnection& db) -> std::optional<AccountRecord> {
        // Overwrites the five values whatever they were before, unlike the signed changes. Money,
        // win and lose are not in the list, so an upload cannot alter them. RETURNING gives the
        // row as stored, without a second read.
        const PgResult r = db.Exec(
            "UPDATE accounts SET coin = $2::integer, exp = $3::integer, level_map_current = $4::integer, "
            "high_record = $5::integer, game_data = $6 WHERE id = $1 RETURNING " ACCOUNT_COLUMNS,
            {id, fields.coin, fields.exp, fields.levelMapCurrent, fields.highRecord, fields.gameData});
        if (r.rows() == 0) return std::nullopt;
        return ReadAccount(r, 0);
      },
      render);
}

StoredAnswer PostgresAccountStore::AddToCounter(const std::string& id, Counter counter, int delta, const OnceKey& once,
                                                const Render<ChangeOutcome>& render) {
  // The lower bound is the smallest int, so a counter may go negative and every refusal is
  // OutOfRange. The text is built per call because the column depends on the counter.
  const std::string statement = AddStatement(CounterColumn(counter), std::numeric_limits<int>::min());
  return Once<ChangeOutcome>(
      id, once, [&](PgConnection& db) { return AddChecked(db, statement, id, delta, ChangeResult::OutOfRange); },
      render);
}

StoredAnswer PostgresAccountStore::ChangeMoney(const std::string& id, int delta, const OnceKey& once,
                                               const Render<ChangeOutcome>& render) {
  static const std::string statement = AddStatement("money", 0);
  // The sign alone tells the two refusals apart: from a balance of 0 or more, a negative change
  // can only fall below 0 and a positive one can only pass the top. A balance of 10 with -11 is an
  // Overdraft; 2147483647 with +1 is OutOfRange.
  const ChangeResult refusal = delta < 0 ? ChangeResult::Overdraft : ChangeResult::OutOfRange;
  return Once<ChangeOutcome>(
      id, once, [&](PgConnection& db) { return AddChecked(db, statement, id, delta, refusal); }, render);
}

StoredAnswer PostgresAccountStore::RecordWinLose(const std::string& id, bool win, const OnceKey& once,
                                                 const Render<WinLoseOutcome>& render) {
  // Both statements answer four columns: win and lose after the change, then win and lose before
  // it. At 2147483647 the UPDATE matches no row, so the first two are NULL and the last two give
  // the counters to report.
  static const std::string win_statement =
      "WITH changed AS (UPDATE accounts SET win = win + 1 WHERE id = $1 AND win < 2147483647 RETURNING win, lose) "
      "SELECT (SELECT win FROM changed), (SELECT lose FROM changed), "
      "(SELECT win FROM accounts WHERE id = $1), (SELECT lose FROM accounts WHERE id = $1)";
  static const std::string lose_statement =
      "WITH changed AS (UPDATE accounts SET lose = lose + 1 WHERE id = $1 AND lose < 2147483647 RETURNING win, lose) "
      "SELECT (SELECT win FROM changed), (SELECT lose FROM changed), "
      "(SELECT win FROM accounts WHERE id = $1), (SELECT lose FROM accounts WHERE id = $1)";
  return Once<WinLoseOutcome>(
      id, once,
      [&](PgConnection& db) -> WinLoseOutcome {
        const PgResult r = db.Exec(win ? win_statement : lose_statement, {id});
        if (!r.IsNull(0, 0)) return {ChangeResult::Applied, r.Int(0, 0), r.Int(0, 1)};
        if (r.IsNull(0, 2)) return {ChangeResult::NoAccount, 0, 0};
        return {ChangeResult::OutOfRange, r.Int(0, 2), r.Int(0, 3)};
      },
      render);
}

std::vector<CooldownRow> PostgresAccountStore::Cooldowns(const std::string& id) {
  return pool_.With([&](PgConnection& db) { return ReadCooldowns(db, id); });
}

bool PostgresAccountStore::SetCooldown(const std::string& id, const CooldownRow& row) {
  return pool_.With([&](PgConnection& db) { return UpsertCooldown(db, id, row); });
}

StoredAnswer PostgresAccountStore::ReportInterstitial(const std::string& id, const CooldownRow& row,
                                                      const OnceKey& once,
                                                      const Render<std::vector<CooldownRow>>& render) {
  return Once<std::vector<CooldownRow>>(
      id, once,
      [&](PgConnection& db) {
        // The result is ignored on purpose: for an unknown account nothing is stored and the read
        // below gives an empty list, which is what render receives.
        UpsertCooldown(db, id, row);
        return ReadCooldowns(db, id);
      },
      render);
}

StoredAnswer PostgresAccountStore::AnnounceReward(const std::string& id, const PendingReward& reward,
                                                  const OnceKey& once, const Render<bool>& render) {
  return Once<bool>(
      id, once,
      [&](PgConnection& db) {
        // The conflict on account_id keeps one announcement per account. Each term is overwritten
        // together, so a later video never inherits the due time, gems or cooldown of the one it
        // replaces.
        return db.Exec(
                     "INSERT INTO pending_rewards (account_id, type_ads, countdown_key, due_at, cooldown_seconds, "
                     "gems, first_reward_only) SELECT $1, $2::integer, $3, $4::bigint, $5::integer, $6::integer, "
                     "$7::boolean WHERE EXISTS (SELECT 1 FROM accounts WHERE id = $1) "
                     "ON CONFLICT (account_id) DO UPDATE SET type_ads = EXCLUDED.type_ads, "
                     "countdown_key = EXCLUDED.countdown_key, due_at = EXCLUDED.due_at, "
                     "cooldown_seconds = EXCLUDED.cooldown_seconds, gems = EXCLUDED.gems, "
                     "first_reward_only = EXCLUDED.first_reward_only RETURNING 1",
                     {id, reward.typeAds, reward.countdownKey, reward.dueAt, reward.cooldownSeconds, reward.gems,
                      reward.firstRewardOnly})
                   .rows() == 1;
      },
      render);
}

RewardPoll PostgresAccountStore::PollReward(const std::string& id, std::int64_t now) {
  return InTransaction([&](PgConnection& db) {
    RewardPoll poll;
    // The DELETE decides which of racing polls confirms: only the one that removed the row pays.
    const PgResult taken = db.Exec(
        "DELETE FROM pending_rewards WHERE account_id = $1 AND due_at <= $2::bigint "
        "RETURNING countdown_key, cooldown_seconds, gems, first_reward_only",
        {id, now});
    if (taken.rows() == 0) {
      // Nothing was due, so this tells a waiting announcement from none. With due_at 100, a poll
      // at 99 answers Pending and one at 100 confirms; a poll that lost the race finds the row
      // gone and answers NotFound.
      const bool waiting = db.Exec("SELECT 1 FROM pending_rewards WHERE account_id = $1", {id}).rows() == 1;
      poll.state = waiting ? RewardPoll::State::Pending : RewardPoll::State::NotFound;
      return poll;
    }
    poll.state = RewardPoll::State::Confirmed;
    const std::string key = taken.Text(0, 0);
    const int cooldown = taken.Int(0, 1);
    const int gems = taken.Int(0, 2);
    // The flag and the money change in one UPDATE, so the gift cannot be paid without being
    // marked. When the range test refuses a gift, the flag stays unset too. Either way the poll
    // remains Confirmed, with paidGems at 0 if no row changed.
    if (gems > 0) {
      // A payment past the int range pays nothing; a first-reward gift pays only once.
      const char* pay = taken.Bool(0, 3)
                            ? "UPDATE accounts SET money = money + $2::integer, first_reward_ad = true WHERE id = $1 "
                              "AND NOT first_reward_ad AND money::bigint + $2::bigint <= 2147483647 RETURNING 1"
                            : "UPDATE accounts SET money = money + $2::integer WHERE id = $1 "
                              "AND money::bigint + $2::bigint <= 2147483647 RETURNING 1";
      if (db.Exec(pay, {id, gems}).rows() == 1) poll.paidGems = gems;
    }
    // The cooldown runs from this poll, not from the due time: due at 100, polled at 130 with 60
    // seconds, it ends at 190. It starts even when nothing was paid.
    if (!key.empty()) UpsertCooldown(db, id, {key, now + cooldown});
    poll.cooldowns = ReadCooldowns(db, id);
    return poll;
  });
}

StoredAnswer PostgresAccountStore::VerifyPurchase(const std::string& id, const PurchaseInput& input,
                                                  const OnceKey& once, const Render<PurchaseOutcome>& render) {
  return Once<PurchaseOutcome>(
      id, once,
      [&](PgConnection& db) -> PurchaseOutcome {
        // The account row stays locked to the end, so the grant below decides on settled values.
        const PgResult account = db.Exec("SELECT money, coin FROM accounts WHERE id = $1 FOR UPDATE", {id});
        // Returns before the purchase is inserted, so an unknown account leaves no token behind.
        if (account.rows() == 0) return {PurchaseStatus::Failed, 0, 0};
        PurchaseOutcome outcome{PurchaseStatus::Failed, account.Int(0, 0), account.Int(0, 1)};
        // DO NOTHING keeps the first owner and due time of a token. If it is first verified at 100
        // with dueAt 105, a repeat at 106 that passes dueAt 111 is still judged by 105 and
        // completes; a third finds it completed and answers Failed.
        db.Exec(
            "INSERT INTO purchases (token, account_id, product_id, package_name, due_at) "
            "VALUES ($1, $2, $3, $4, $5::bigint) ON CONFLICT (token) DO NOTHING",
            {input.purchaseToken, id, input.productId, input.packageName, input.dueAt});
        const PgResult token = db.Exec(
            "SELECT account_id, completed, due_at FROM purchases WHERE token = $1 FOR UPDATE", {input.purchaseToken});
        if (token.rows() != 1 || token.Text(0, 0) != id || token.Bool(0, 1)) return outcome;
        if (input.now < token.Int64(0, 2)) {
          outcome.status = PurchaseStatus::Pending;
          return outcome;
        }
        // Gems and coin are granted together or not at all, since one WHERE tests both sums, as
        // bigint to avoid an overflow error. When it refuses, the token stays uncompleted, so a
        // later verification may still succeed.
        const PgResult granted = db.Exec(
            "UPDATE accounts SET money = money + $2::integer, coin = coin + $3::integer WHERE id = $1 "
            "AND money::bigint + $2::bigint BETWEEN 0 AND 2147483647 "
            "AND coin::bigint + $3::bigint BETWEEN -2147483648 AND 2147483647 RETURNING money, coin",
            {id, input.gems, input.coin});
        if (granted.rows() == 0) return outcome;  // the grant would leave the int range: nothing changes
        // Commits together with the grant. This mark is what stops a later verification under
        // another Idempotency-Key from granting again.
        db.Exec("UPDATE purchases SET completed = true WHERE token = $1", {input.purchaseToken});
        return {PurchaseStatus::Completed, granted.Int(0, 0), granted.Int(0, 1)};
      },
      render);
}

StoredAnswer PostgresAccountStore::RecordTracking(const std::string& id, const TrackingReport& report,
                                                  const OnceKey& once, const Render<bool>& render) {
  return Once<bool>(
      id, once,
      [&](PgConnection& db) {
        // As with the other inserts for an account, an unknown id stores nothing and renders from
        // false.
        return db.Exec(
                     "INSERT INTO tracking (account_id, kind, ads_type, user_id, ads_id, game_package, uuid, at) "
                     "SELECT $1, $2, $3, $4, $5, $6, $7, $8::bigint "
                     "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = $1) RETURNING 1",
                     {id, report.kind, report.adsType, report.userId, report.adsId, report.gamePackage, report.uuid,
                      report.at})
                   .rows() == 1;
      },
      render);
}

std::vector<TrackingReport> PostgresAccountStore::TrackingReports(const std::string& id) {
  return pool_.With([&](PgConnection& db) {
    const PgResult r = db.Exec(
        "SELECT kind, ads_type, user_id, ads_id, game_package, uuid, at FROM tracking WHERE account_id = $1 "
        "ORDER BY seq",
        {id});
    std::vector<TrackingReport> out;
    out.reserve(static_cast<std::size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i) {
      // Filled by position, so the column order of the SELECT must follow the member order of
      // TrackingReport; swapping two text columns would still compile.
      out.push_back(
          {r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4), r.Text(i, 5), r.Int64(i, 6)});
    }
    return out;
  });
}

void PostgresAccountStore::SetFailNext(const std::string& method, const std::string& path, int status) {
  pool_.With([&](PgConnection& db) {
    db.Exec(
        "INSERT INTO fail_next (method, path, status) VALUES ($1, $2, $3::integer) "
        "ON CONFLICT (method, path) DO UPDATE SET status = EXCLUDED.status",
        {method, path, status});
  });
}

void PostgresAccountStore::SetLatency(int ms) {
  // Checked before storing, because TakeRequestControl throws on a stored value outside the same
  // range.
  if (ms < 0 || ms > kLatencyLimitMs) {
    throw StoreError("latency must be from 0 to " + std::to_string(kLatencyLimitMs) + " ms, not " + std::to_string(ms));
  }
  pool_.With([&](PgConnection& db) {
    db.Exec(
        "INSERT INTO settings (name, value) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET value = EXCLUDED.value",
        {kLatencyName, std::to_string(ms)});
  });
}

RequestControl PostgresAccountStore::TakeRequestControl(const std::string& method, const std::string& path) {
  return pool_.With([&](PgConnection& db) {
    // One statement per request: the DELETE gives a fail-next row to exactly one request.
    const PgResult r = db.Exec(
        "WITH taken AS (DELETE FROM fail_next WHERE method = $1 AND path = $2 RETURNING status) "
        "SELECT (SELECT value FROM settings WHERE name = $3), (SELECT status FROM taken)",
        {method, path, kLatencyName});
    RequestControl control;
    // The outer SELECT gives one row even when both tables have nothing to say: a NULL latency
    // leaves latencyMs at 0, and a NULL status leaves failStatus empty.
    if (!r.IsNull(0, 0)) {
      const std::string text = r.Text(0, 0);
      // The value is stored as text, so it is checked before std::stoi, which would throw its own
      // exception types. At most 7 digits always fit an int; "", "-5" and "12a" become -1 and are
      // refused below, as is 600001.
      const auto value = text.size() <= 7 && !text.empty() && text.find_first_not_of("0123456789") == std::string::npos
                             ? std::stoi(text)
                             : -1;
      if (value < 0 || value > kLatencyLimitMs) throw StoreError("the stored latency \"" + text + "\" is out of range");
      control.latencyMs = value;
    }
    if (!r.IsNull(0, 1)) control.failStatus = r.Int(0, 1);
    return control;
  });
}

engine::Result<std::unique_ptr<AccountStore>> OpenPostgresAccountStore(const std::string& address) {
  using R = engine::Result<std::unique_ptr<AccountStore>>;
  // Turns the constructor's StoreError, which includes PgError from connecting or migrating, into
  // a failed Result. Exceptions of other types pass through to the caller.
  try {
    return R::Ok(std::make_unique<PostgresAccountStore>(address));
  } catch (const StoreError& error) {
    return R::Fail(error.what());
  }
}

}  // namespace devserver
