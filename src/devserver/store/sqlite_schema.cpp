/*
 * Builds the account store's tables by running numbered SQL steps, and keeps the number of the
 * last finished step in the database itself. The migration loop reads that number, runs the one
 * step that follows it, stores the new number and starts again until the target is reached. Each
 * pass holds the write lock from the read to the commit, so the step chosen still matches the
 * stored version when it runs.
 */
#include "devserver/store/sqlite_schema.h"

#include <array>
#include <string>

#include "devserver/store/account_store.h"

namespace devserver {
namespace {

// Step N brings a database from version N - 1 to N.
constexpr std::array<const char*, SqliteSchema::kCurrentVersion> kSteps = {
    // 1: accounts, their profile values, cooldowns, rewards, purchases, tracking, answers.
    R"sql(
CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE accounts (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  game_package_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  ads_id TEXT,
  coin INTEGER NOT NULL DEFAULT 0 CHECK (coin BETWEEN -2147483648 AND 2147483647),
  money INTEGER NOT NULL DEFAULT 0 CHECK (money BETWEEN 0 AND 2147483647),
  exp INTEGER NOT NULL DEFAULT 0 CHECK (exp BETWEEN -2147483648 AND 2147483647),
  level_map_current INTEGER NOT NULL DEFAULT 0 CHECK (level_map_current BETWEEN -2147483648 AND 2147483647),
  high_record INTEGER NOT NULL DEFAULT 0 CHECK (high_record BETWEEN -2147483648 AND 2147483647),
  win INTEGER NOT NULL DEFAULT 0 CHECK (win BETWEEN 0 AND 2147483647),
  lose INTEGER NOT NULL DEFAULT 0 CHECK (lose BETWEEN 0 AND 2147483647),
  game_data TEXT NOT NULL DEFAULT '',
  first_reward_ad INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  last_login INTEGER NOT NULL,
  UNIQUE (game_package_id, device_id));
CREATE TABLE linked_uids (seq INTEGER PRIMARY KEY AUTOINCREMENT, account_id TEXT NOT NULL, uid TEXT NOT NULL);
CREATE TABLE cooldowns (account_id TEXT NOT NULL, key TEXT NOT NULL, expires_at INTEGER NOT NULL,
  PRIMARY KEY (account_id, key));
CREATE TABLE pending_rewards (account_id TEXT PRIMARY KEY, type_ads INTEGER NOT NULL, countdown_key TEXT NOT NULL,
  due_at INTEGER NOT NULL, cooldown_seconds INTEGER NOT NULL, gems INTEGER NOT NULL,
  first_reward_only INTEGER NOT NULL);
CREATE TABLE purchases (token TEXT PRIMARY KEY, account_id TEXT NOT NULL, product_id TEXT NOT NULL,
  package_name TEXT NOT NULL, due_at INTEGER NOT NULL, completed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tracking (seq INTEGER PRIMARY KEY AUTOINCREMENT, account_id TEXT NOT NULL, kind TEXT NOT NULL,
  ads_type TEXT NOT NULL, user_id TEXT NOT NULL, ads_id TEXT NOT NULL, game_package TEXT NOT NULL,
  uuid TEXT NOT NULL, at INTEGER NOT NULL);
CREATE TABLE idempotency (account_id TEXT NOT NULL, path TEXT NOT NULL, key TEXT NOT NULL,
  status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (account_id, path, key));
)sql",
    // 2: the admin control rows read by running servers, and lookups by account.
    R"sql(
CREATE TABLE fail_next (method TEXT NOT NULL, path TEXT NOT NULL, status INTEGER NOT NULL,
  PRIMARY KEY (method, path));
CREATE INDEX tracking_by_account ON tracking (account_id, seq);
CREATE INDEX linked_uids_by_account ON linked_uids (account_id, seq);
CREATE INDEX accounts_by_device ON accounts (device_id, seq);
)sql",
};

}  // namespace

// Asks sqlite_master first because preparing a SELECT on a table that doesn't exist would throw. A
// version table without a row also counts as 0. Both statements are finalized on return, so
// neither is still reading when MigrateTo commits.
int SqliteSchema::Version(const SqliteConnection& db) {
  SqliteStatement exists(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
  if (!exists.Step() || exists.Int64(0) == 0) return 0;
  SqliteStatement version(db, "SELECT version FROM schema_version");
  return version.Step() ? version.Int(0) : 0;
}

void SqliteSchema::Migrate(SqliteConnection& db) { MigrateTo(db, kCurrentVersion); }

// From version 1 to target 2, the first pass reads 1, runs kSteps[1] and stores 2; the second
// reads 2, commits and returns. SQLite's schema changes are transactional, so a step that throws
// is rolled back with its version number and a later run starts it again.
void SqliteSchema::MigrateTo(SqliteConnection& db, int version) {
  for (;;) {
    SqliteTransaction transaction(db);  // one step at a time, so two programs never run one twice
    // Read again under each new lock, since another process may have migrated the file between two
    // passes.
    const int stored = Version(db);
    if (stored > kCurrentVersion) {
      throw StoreError("the database is at schema version " + std::to_string(stored) + ", newer than this program's " +
                       std::to_string(kCurrentVersion));
    }
    // A database already past the target is left as it is; nothing here migrates downwards.
    if (stored >= version) {
      transaction.Commit();
      return;
    }
    // Version 0 can also mean that the table exists but is empty, hence IF NOT EXISTS.
    if (stored == 0) db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    db.Execute(kSteps[static_cast<std::size_t>(stored)]);
    // Delete and insert, rather than update, works for an empty table as well and leaves exactly
    // one row.
    SqliteStatement clear(db, "DELETE FROM schema_version");
    clear.Run();
    SqliteStatement set(db, "INSERT INTO schema_version (version) VALUES (?1)");
    set.Bind(1, static_cast<std::int64_t>(stored) + 1).Run();
    transaction.Commit();
  }
}

}  // namespace devserver
