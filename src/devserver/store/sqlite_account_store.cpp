/*
 * Keeps accounts and everything attached to them in one SQLite connection, which all public
 * methods share under one mutex. Writes that carry an idempotency key go through Once, which wraps
 * a lambda in a transaction and stores the rendered answer beside the change; plain inserts for an
 * account reach it through InsertForAccount. Helpers such as ReadAccount, AddChecked and
 * UpsertCooldown take neither lock nor transaction, so their caller must already hold the mutex,
 * and lambdas given to Once call these helpers rather than the public methods.
 */
#include "devserver/store/sqlite_account_store.h"

#include <limits>
#include <string_view>

#include "devserver/store/sqlite_schema.h"
#include "engine/crypto/crypto.h"

namespace devserver {
namespace {

// SQLite integers are 64 bits wide, so the int range of the record fields has to be enforced by
// the statements; this limit is bound into each of those that add to a balance or counter.
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

// ReadRow reads these columns by position, so a change of order or a new column must be made in
// both places.
constexpr std::string_view kAccountColumns =
    "id, game_package_id, device_id, ads_id, coin, money, exp, level_map_current, high_record, win, lose, "
    "game_data, first_reward_ad, created_at, last_login";

// The tail is pasted in as SQL text; values belong in its ?N parameters and are bound by the
// caller.
std::string Select(std::string_view tail) {
  std::string sql = "SELECT ";
  sql.append(kAccountColumns).append(" FROM accounts ").append(tail);
  return sql;
}

// Valid only while the statement stands on a row, that is after a Step that returned true.
AccountRecord ReadRow(const SqliteStatement& row) {
  AccountRecord account;
  account.id = row.Text(0);
  account.gamePackageId = row.Text(1);
  account.deviceId = row.Text(2);
  // Kept optional so that an account without an ads id stays distinct from one with an empty id.
  account.adsId = row.OptionalText(3);
  account.coin = row.Int(4);
  account.money = row.Int(5);
  account.exp = row.Int(6);
  account.levelMapCurrent = row.Int(7);
  account.highRecord = row.Int(8);
  account.win = row.Int(9);
  account.lose = row.Int(10);
  account.gameData = row.Text(11);
  account.firstRewardAd = row.Int64(12) != 0;
  account.createdAt = row.Int64(13);
  account.lastLogin = row.Int64(14);
  return account;
}

// Expects a statement with its parameters bound and not yet stepped, or the first rows would be
// missed; no match gives an empty vector.
std::vector<AccountRecord> ReadAll(SqliteStatement& statement) {
  std::vector<AccountRecord> accounts;
  while (statement.Step()) accounts.push_back(ReadRow(statement));
  return accounts;
}

}  // namespace

SqliteAccountStore::SqliteAccountStore(const std::string& file) : db_(file) {
  // Set first, so that the journal switch and the migration below already wait up to five seconds
  // for another process's lock instead of failing at once.
  db_.Execute("PRAGMA busy_timeout = 5000");
  // An in-memory database cannot use a write-ahead log, so the journal settings are for files
  // only.
  if (file != ":memory:") {
    db_.Execute("PRAGMA journal_mode = WAL");
    db_.Execute("PRAGMA synchronous = NORMAL");
  }
  // Runs before the constructor returns because every other method assumes the tables exist.
  SqliteSchema::Migrate(db_);
}

// Runs lookup, change, rendering and recording under one lock and one transaction, so a change and
// its recorded answer are committed together or not at all. With 100 money and a delta of -30, the
// first call leaves 70; a repeat with the same key gets the recorded answer and the balance stays
// at 70.
template <class Outcome, class Apply>
StoredAnswer SqliteAccountStore::Once(const std::string& id, const OnceKey& once, Apply apply,
                                      const Render<Outcome>& render) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  // An empty key opts out: the change runs on every call and no answer is recorded.
  if (!once.key.empty()) {
    SqliteStatement seen(db_, "SELECT status, body FROM idempotency WHERE account_id = ?1 AND path = ?2 AND key = ?3");
    seen.Bind(1, id).Bind(2, once.path).Bind(3, once.key);
    // The lookup includes account and path, so the same key sent to another path counts as a new
    // request. On a hit neither apply nor render is called.
    if (seen.Step()) {
      StoredAnswer answer{seen.Int(0), seen.Text(1)};
      transaction.Commit();
      return answer;
    }
  }
  const Outcome outcome = apply();
  StoredAnswer answer = render(outcome);
  // Refusals are recorded like successes: a repeat of an overdrawn request with the same key is
  // refused again even if money has arrived since.
  if (!once.key.empty()) {
    SqliteStatement record(db_,
                           "INSERT INTO idempotency (account_id, path, key, status, body) VALUES (?1, ?2, ?3, ?4, ?5)");
    record.Bind(1, id).Bind(2, once.path).Bind(3, once.key).Bind(4, answer.status).Bind(5, answer.body).Run();
  }
  transaction.Commit();
  return answer;
}

// Parameter ?1 of `sql` must be the account id, which is bound here; the callback binds from ?2
// on.
StoredAnswer SqliteAccountStore::InsertForAccount(const std::string& id, const OnceKey& once, std::string_view sql,
                                                  const std::function<void(SqliteStatement&)>& bind,
                                                  const Render<bool>& render) {
  return Once<bool>(
      id, once,
      [&] {
        // An unknown account writes no row and is rendered as false; the check shares the
        // transaction with the insert, so its result still holds when the row is written.
        if (!Exists(id)) return false;
        SqliteStatement insert(db_, sql);
        insert.Bind(1, id);
        bind(insert);
        insert.Run();
        return true;
      },
      render);
}

int SqliteAccountStore::SchemaVersion() {
  std::lock_guard lock(mutex_);
  return SqliteSchema::Version(db_);
}

// The first candidate ever stored wins: later callers, including other processes on the same file,
// get that one back whatever they offer.
std::string SqliteAccountStore::SharedSecret(const std::string& candidate) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  SqliteStatement insert(
      db_, "INSERT INTO settings (name, value) VALUES ('token_secret', ?1) ON CONFLICT (name) DO NOTHING");
  insert.Bind(1, candidate).Run();
  // Read back instead of returning the candidate, because the insert does nothing when a secret is
  // already there.
  SqliteStatement read(db_, "SELECT value FROM settings WHERE name = 'token_secret'");
  if (!read.Step()) throw StoreError("the token secret was not stored");
  std::string secret = read.Text(0);
  transaction.Commit();
  return secret;
}

// Creates the account on the first login of a package and device pair and refreshes it on later
// ones. A conflict updates only last_login and ads_id, so the existing id, creation time and
// balances stay; coalesce keeps the stored ads id when the login brings none.
AccountRecord SqliteAccountStore::Login(const LoginInput& input) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  SqliteStatement upsert(db_,
                         "INSERT INTO accounts (id, game_package_id, device_id, ads_id, created_at, last_login) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?5) ON CONFLICT (game_package_id, device_id) DO UPDATE SET "
                         "last_login = excluded.last_login, ads_id = coalesce(excluded.ads_id, ads_id)");
  // Twelve random bytes give an id of 24 hex digits. It is generated on every login but used only
  // when the row is new.
  upsert.Bind(1, engine::crypto::ToHex(engine::crypto::RandomBytes(12)))
      .Bind(2, input.gamePackageId)
      .Bind(3, input.deviceId)
      .BindOptional(4, input.adsId)
      .Bind(5, input.now)
      .Run();
  // Looked up by the pair and not by the id just generated, which an existing account does not
  // have.
  SqliteStatement read(db_, Select("WHERE game_package_id = ?1 AND device_id = ?2"));
  read.Bind(1, input.gamePackageId).Bind(2, input.deviceId);
  if (!read.Step()) throw StoreError("the account of a login was not stored");
  AccountRecord account = ReadRow(read);
  if (!input.uidReward.empty()) {
    SqliteStatement link(db_, "INSERT INTO linked_uids (account_id, uid) VALUES (?1, ?2)");
    link.Bind(1, account.id).Bind(2, input.uidReward).Run();
  }
  transaction.Commit();
  return account;
}

// Steps once without reading a column: whether a row came back is the whole answer. The caller
// holds the mutex.
bool SqliteAccountStore::Exists(const std::string& id) const {
  SqliteStatement read(db_, "SELECT 1 FROM accounts WHERE id = ?1");
  read.Bind(1, id);
  return read.Step();
}

std::optional<AccountRecord> SqliteAccountStore::ReadAccount(const std::string& id) const {
  SqliteStatement read(db_, Select("WHERE id = ?1"));
  read.Bind(1, id);
  if (!read.Step()) return std::nullopt;
  return ReadRow(read);
}

std::optional<AccountRecord> SqliteAccountStore::FindAccount(const std::string& id) {
  std::lock_guard lock(mutex_);
  return ReadAccount(id);
}

std::vector<AccountRecord> SqliteAccountStore::FindAccountsByDevice(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  SqliteStatement read(db_, Select("WHERE device_id = ?1 ORDER BY seq"));
  read.Bind(1, deviceId);
  return ReadAll(read);
}

std::vector<AccountRecord> SqliteAccountStore::ListAccounts() {
  std::lock_guard lock(mutex_);
  SqliteStatement read(db_, Select("ORDER BY seq"));
  return ReadAll(read);
}

std::vector<std::string> SqliteAccountStore::LinkedUids(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement read(db_, "SELECT uid FROM linked_uids WHERE account_id = ?1 ORDER BY seq");
  read.Bind(1, id);
  std::vector<std::string> uids;
  while (read.Step()) uids.push_back(read.Text(0));
  return uids;
}

StoredAnswer SqliteAccountStore::LinkUid(const std::string& id, const std::string& uid, const OnceKey& once,
                                         const Render<bool>& render) {
  return InsertForAccount(
      id, once, "INSERT INTO linked_uids (account_id, uid) VALUES (?1, ?2)",
      [&](SqliteStatement& insert) { insert.Bind(2, uid); }, render);
}

// Overwrites the uploaded values without looking at the old ones; money, win and lose are not part
// of an upload. For an unknown id the UPDATE matches nothing and the read after it hands nullopt
// to the renderer.
StoredAnswer SqliteAccountStore::UploadProfile(const std::string& id, const ProfileFields& fields, const OnceKey& once,
                                               const Render<std::optional<AccountRecord>>& render) {
  return Once<std::optional<AccountRecord>>(
      id, once,
      [&] {
        SqliteStatement update(db_,
                               "UPDATE accounts SET coin = ?2, exp = ?3, level_map_current = ?4, high_record = ?5, "
                               "game_data = ?6 WHERE id = ?1");
        update.Bind(1, id)
            .Bind(2, fields.coin)
            .Bind(3, fields.exp)
            .Bind(4, fields.levelMapCurrent)
            .Bind(5, fields.highRecord)
            .Bind(6, fields.gameData)
            .Run();
        return ReadAccount(id);
      },
      render);
}

// Adds `delta` to one column if the result lies between `low` and the int maximum, and otherwise
// reports why not together with the unchanged value. The column name becomes SQL text, since
// identifiers cannot be bound, so it must be a name fixed in the code and not request data.
ChangeOutcome SqliteAccountStore::AddChecked(const std::string& id, const char* column, std::int64_t delta,
                                             std::int64_t low) {
  // The one statement that decides: the change applies only when the result stays in range.
  const std::string col(column);
  SqliteStatement update(db_, "UPDATE accounts SET " + col + " = " + col + " + ?2 WHERE id = ?1 AND " + col +
                                  " + ?2 BETWEEN ?3 AND ?4 RETURNING " + col);
  update.Bind(1, id).Bind(2, delta).Bind(3, low).Bind(4, kIntMax);
  if (update.Step()) {
    // Copied out before Run, as a column can be read only while the statement stands on its row.
    const int value = update.Int(0);
    update.Run();
    return {ChangeResult::Applied, value};
  }
  // No updated row means either a missing account or a refused change; this read tells the two
  // apart and supplies the current value.
  SqliteStatement read(db_, "SELECT " + col + " FROM accounts WHERE id = ?1");
  read.Bind(1, id);
  if (!read.Step()) return {ChangeResult::NoAccount, 0};
  const int value = read.Int(0);
  // Widened to 64 bits so that the sum cannot wrap. With 50 money and a delta of -80 it is -30,
  // below the floor of 0, so the result is Overdraft with value 50.
  const bool below = static_cast<std::int64_t>(value) + delta < low;
  // Only a floor of zero can be overdrawn. Falling below kIntMin, or rising past the maximum as in
  // 2147483647 + 1, is OutOfRange.
  return {below && low == 0 ? ChangeResult::Overdraft : ChangeResult::OutOfRange, value};
}

StoredAnswer SqliteAccountStore::AddToCounter(const std::string& id, Counter counter, int delta, const OnceKey& once,
                                              const Render<ChangeOutcome>& render) {
  // The floor is the int minimum, so a counter may go negative and a refusal here is never an
  // Overdraft.
  return Once<ChangeOutcome>(
      id, once, [&] { return AddChecked(id, CounterColumn(counter), delta, kIntMin); }, render);
}

StoredAnswer SqliteAccountStore::ChangeMoney(const std::string& id, int delta, const OnceKey& once,
                                             const Render<ChangeOutcome>& render) {
  // The zero floor keeps a withdrawal from taking the balance below nothing.
  return Once<ChangeOutcome>(
      id, once, [&] { return AddChecked(id, "money", delta, 0); }, render);
}

StoredAnswer SqliteAccountStore::RecordWinLose(const std::string& id, bool win, const OnceKey& once,
                                               const Render<WinLoseOutcome>& render) {
  return Once<WinLoseOutcome>(
      id, once,
      [&] {
        // Adds one to a single column; the other is untouched.
        const ChangeOutcome counted = AddChecked(id, win ? "win" : "lose", 1, 0);
        WinLoseOutcome outcome{counted.result, 0, 0};
        // Read after the increment, so the totals include this game: 3 wins are reported as 4. For
        // an unknown account both stay 0 and the result says NoAccount.
        if (const auto account = ReadAccount(id)) {
          outcome.win = account->win;
          outcome.lose = account->lose;
        }
        return outcome;
      },
      render);
}

std::vector<CooldownRow> SqliteAccountStore::ReadCooldowns(const std::string& id) const {
  SqliteStatement read(db_, "SELECT key, expires_at FROM cooldowns WHERE account_id = ?1 ORDER BY key");
  read.Bind(1, id);
  std::vector<CooldownRow> rows;
  while (read.Step()) rows.push_back({read.Text(0), read.Int64(1)});
  return rows;
}

// The new expiry replaces the old one even when it is earlier. The account is not checked here;
// callers do that or already know it exists.
void SqliteAccountStore::UpsertCooldown(const std::string& id, const CooldownRow& row) {
  SqliteStatement upsert(db_,
                         "INSERT INTO cooldowns (account_id, key, expires_at) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (account_id, key) DO UPDATE SET expires_at = excluded.expires_at");
  upsert.Bind(1, id).Bind(2, row.key).Bind(3, row.expiresAt).Run();
}

std::vector<CooldownRow> SqliteAccountStore::Cooldowns(const std::string& id) {
  std::lock_guard lock(mutex_);
  return ReadCooldowns(id);
}

bool SqliteAccountStore::SetCooldown(const std::string& id, const CooldownRow& row) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  // Returns without Commit, which loses nothing because no write has happened yet.
  if (!Exists(id)) return false;
  UpsertCooldown(id, row);
  transaction.Commit();
  return true;
}

StoredAnswer SqliteAccountStore::ReportInterstitial(const std::string& id, const CooldownRow& row, const OnceKey& once,
                                                    const Render<std::vector<CooldownRow>>& render) {
  return Once<std::vector<CooldownRow>>(
      id, once,
      [&] {
        // An unknown account gets no row, and the renderer receives only the list, with no
        // separate sign that the account is missing.
        if (Exists(id)) UpsertCooldown(id, row);
        return ReadCooldowns(id);
      },
      render);
}

StoredAnswer SqliteAccountStore::AnnounceReward(const std::string& id, const PendingReward& reward, const OnceKey& once,
                                                const Render<bool>& render) {
  // OR REPLACE drops a row that the new one collides with, so a fresh announcement takes over from
  // the earlier one instead of failing.
  return InsertForAccount(
      id, once,
      "INSERT OR REPLACE INTO pending_rewards (account_id, type_ads, countdown_key, due_at, cooldown_seconds, gems, "
      "first_reward_only) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      [&](SqliteStatement& insert) {
        insert.Bind(2, reward.typeAds)
            .Bind(3, reward.countdownKey)
            .Bind(4, reward.dueAt)
            .Bind(5, reward.cooldownSeconds)
            .Bind(6, reward.gems)
            .Bind(7, reward.firstRewardOnly ? 1 : 0);
      },
      render);
}

// Claims a due reward by deleting it, then pays and starts the cooldown in the same transaction,
// so a reward is paid at most once however often it is polled.
RewardPoll SqliteAccountStore::PollReward(const std::string& id, std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(db_);
  RewardPoll poll;
  // Due includes the exact moment: with due_at 1000, a poll at 999 leaves the row and one at 1000
  // takes it.
  SqliteStatement take(db_,
                       "DELETE FROM pending_rewards WHERE account_id = ?1 AND due_at <= ?2 "
                       "RETURNING countdown_key, cooldown_seconds, gems, first_reward_only");
  take.Bind(1, id).Bind(2, now);
  // Nothing was taken, so a row that still exists is simply not due yet; without one there is no
  // reward to wait for.
  if (!take.Step()) {
    SqliteStatement pending(db_, "SELECT 1 FROM pending_rewards WHERE account_id = ?1");
    pending.Bind(1, id);
    poll.state = pending.Step() ? RewardPoll::State::Pending : RewardPoll::State::NotFound;
    transaction.Commit();
    return poll;
  }
  // The four values are copied while the statement is on its row, before Run completes the delete.
  const std::string key = take.Text(0);
  const std::int64_t cooldown = take.Int64(1);
  const std::int64_t gems = take.Int64(2);
  const bool firstOnly = take.Int64(3) != 0;
  take.Run();
  poll.state = RewardPoll::State::Confirmed;
  // A first-time reward of 0 gems still needs the update, because it sets the flag that marks the
  // first reward as used.
  if (gems > 0 || firstOnly) {
    // With ?3 = 1 the row matches only while first_reward_ad is 0, and the update sets it, so a
    // second first-time reward changes nothing. With ?3 = 0 the flag is neither tested nor
    // altered.
    SqliteStatement pay(db_,
                        "UPDATE accounts SET money = money + ?2, first_reward_ad = (first_reward_ad OR ?3) "
                        "WHERE id = ?1 AND money + ?2 <= ?4 AND (?3 = 0 OR first_reward_ad = 0)");
    pay.Bind(1, id).Bind(2, gems).Bind(3, firstOnly ? 1 : 0).Bind(4, kIntMax).Run();
    // No changed row means a condition refused the payment; the state remains Confirmed and
    // paidGems is not set.
    if (pay.Changes() > 0) poll.paidGems = static_cast<int>(gems);
  }
  // Counted from the poll, not from the due time: a poll at 1000 with a cooldown of 30 expires at
  // 1030. It starts whether or not gems were paid.
  if (!key.empty()) UpsertCooldown(id, {key, now + cooldown});
  // Read after the upsert so that the reply already contains the cooldown just started.
  poll.cooldowns = ReadCooldowns(id);
  transaction.Commit();
  return poll;
}

// Registers a token on first sight, answers Pending until it is due, then grants gems and coins
// once. Each answer is recorded under its key, Pending included, so asking again after the due
// time takes a new key or an empty one.
StoredAnswer SqliteAccountStore::VerifyPurchase(const std::string& id, const PurchaseInput& input, const OnceKey& once,
                                                const Render<PurchaseOutcome>& render) {
  return Once<PurchaseOutcome>(
      id, once,
      [&] {
        PurchaseOutcome outcome;
        const auto account = ReadAccount(id);
        if (!account) return outcome;
        // Filled in before any check so that failed and pending answers also carry the current
        // balances.
        outcome.money = account->money;
        outcome.coin = account->coin;
        // A repeat keeps the first row with its owner and due time, so asking again with a later
        // dueAt does not postpone the purchase.
        SqliteStatement insert(db_,
                               "INSERT INTO purchases (token, account_id, product_id, package_name, due_at) "
                               "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (token) DO NOTHING");
        insert.Bind(1, input.purchaseToken)
            .Bind(2, id)
            .Bind(3, input.productId)
            .Bind(4, input.packageName)
            .Bind(5, input.dueAt)
            .Run();
        SqliteStatement read(db_, "SELECT account_id, due_at, completed FROM purchases WHERE token = ?1");
        read.Bind(1, input.purchaseToken);
        // A token belongs to the account that first presented it and is good for one grant;
        // another account or a completed token ends here. Step has to come first, since the
        // columns exist only on a row.
        if (!read.Step() || read.Text(0) != id || read.Int64(2) != 0) return outcome;  // FAILED
        if (input.now < read.Int64(1)) {
          outcome.status = PurchaseStatus::Pending;
          return outcome;
        }
        // Both limits sit in one WHERE, so gems and coins are granted together or not at all: with
        // 2147483600 money, 100 gems would pass 2147483647 and the coins are held back too.
        SqliteStatement grant(db_,
                              "UPDATE accounts SET money = money + ?2, coin = coin + ?3 WHERE id = ?1 "
                              "AND money + ?2 <= ?4 AND coin + ?3 <= ?4 RETURNING money, coin");
        grant.Bind(1, id).Bind(2, input.gems).Bind(3, input.coin).Bind(4, kIntMax);
        // Past the int range: nothing is granted and the token stays unused, so the purchase is not lost.
        if (!grant.Step()) return outcome;
        outcome = {PurchaseStatus::Completed, grant.Int(0), grant.Int(1)};
        grant.Run();
        // Shares the transaction with the grant; committed separately, a failure in between could
        // leave a paid token open for a second grant.
        SqliteStatement complete(db_, "UPDATE purchases SET completed = 1 WHERE token = ?1 AND completed = 0");
        complete.Bind(1, input.purchaseToken).Run();
        return outcome;
      },
      render);
}

StoredAnswer SqliteAccountStore::RecordTracking(const std::string& id, const TrackingReport& report,
                                                const OnceKey& once, const Render<bool>& render) {
  return InsertForAccount(
      id, once,
      "INSERT INTO tracking (account_id, kind, ads_type, user_id, ads_id, game_package, uuid, at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
      [&](SqliteStatement& insert) {
        insert.Bind(2, report.kind)
            .Bind(3, report.adsType)
            .Bind(4, report.userId)
            .Bind(5, report.adsId)
            .Bind(6, report.gamePackage)
            .Bind(7, report.uuid)
            .Bind(8, report.at);
      },
      render);
}

std::vector<TrackingReport> SqliteAccountStore::TrackingReports(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement read(db_,
                       "SELECT kind, ads_type, user_id, ads_id, game_package, uuid, at FROM tracking "
                       "WHERE account_id = ?1 ORDER BY seq");
  read.Bind(1, id);
  std::vector<TrackingReport> reports;
  while (read.Step()) {
    // Filled by position, so the SELECT list has to follow the field order of TrackingReport.
    reports.push_back(
        {read.Text(0), read.Text(1), read.Text(2), read.Text(3), read.Text(4), read.Text(5), read.Int64(6)});
  }
  return reports;
}

// A second call for the same method and path replaces the waiting status and does not queue
// another failure. The single statement is atomic by itself and needs no explicit transaction.
void SqliteAccountStore::SetFailNext(const std::string& method, const std::string& path, int status) {
  std::lock_guard lock(mutex_);
  SqliteStatement upsert(db_, "INSERT OR REPLACE INTO fail_next (method, path, status) VALUES (?1, ?2, ?3)");
  upsert.Bind(1, method).Bind(2, path).Bind(3, status).Run();
}

// Stored as text in the shared settings table, where TakeRequestControl casts it back to an
// integer on every request, so a change takes effect with the next one.
void SqliteAccountStore::SetLatency(int ms) {
  std::lock_guard lock(mutex_);
  SqliteStatement upsert(db_, "INSERT OR REPLACE INTO settings (name, value) VALUES ('latency_ms', ?1)");
  upsert.Bind(1, std::to_string(ms)).Run();
}

// Reports the latency, which stays in force, and consumes the planned failure for this method and
// path, which applies to one request only.
RequestControl SqliteAccountStore::TakeRequestControl(const std::string& method, const std::string& path) {
  std::lock_guard lock(mutex_);
  RequestControl control;
  // A plain read first: a request takes the write lock only when a fail-next row waits for it.
  SqliteStatement read(db_,
                       "SELECT (SELECT CAST(value AS INTEGER) FROM settings WHERE name = 'latency_ms'), "
                       "EXISTS (SELECT 1 FROM fail_next WHERE method = ?1 AND path = ?2)");
  read.Bind(1, method).Bind(2, path);
  // Both parts are scalar expressions, so the query yields a row even when the two tables are
  // empty.
  if (!read.Step()) return control;
  control.latencyMs = read.Int(0);
  if (read.Int64(1) == 0) return control;
  SqliteTransaction transaction(db_);
  SqliteStatement take(db_, "DELETE FROM fail_next WHERE method = ?1 AND path = ?2 RETURNING status");
  take.Bind(1, method).Bind(2, path);
  // Another process may have taken the row since the read above; the delete then returns nothing
  // and failStatus keeps its initial value, so one planned failure hits one request.
  if (take.Step()) {
    control.failStatus = take.Int(0);
    take.Run();
  }
  transaction.Commit();
  return control;
}

}  // namespace devserver
