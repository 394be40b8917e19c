/*
 * Keeps the DDL of each schema version as one script and applies the scripts in order, one per
 * transaction, until the stored version reaches the target. The stored number alone decides what
 * happens next: each pass reads it, uses it as the index of the script to run and writes back that
 * number plus one. PostgreSQL runs DDL inside transactions, so a step's tables and its new version
 * number commit together, and a later call resumes from the last step that committed.
 */
#include "devserver/store/postgres_schema.h"

#include <array>
#include <string>

namespace devserver {
namespace {

// Any fixed number shared by every server of this program: the lock that orders migrations.
constexpr std::int64_t kMigrationLock = 0x7a756e626f;  // "zunbo"

// Step N brings a database from version N - 1 to N.
constexpr std::array<const char*, PostgresSchema::kCurrentVersion> kSteps = {
    // 1: accounts, their profile values, cooldowns, rewards, purchases, tracking, answers.
    R"sql(
CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE SEQUENCE account_seq;
CREATE TABLE accounts (
  seq BIGINT PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,
  game_package_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  ads_id TEXT,
  coin INTEGER NOT NULL DEFAULT 0,
  money INTEGER NOT NULL DEFAULT 0 CHECK (money >= 0),
  exp INTEGER NOT NULL DEFAULT 0,
  level_map_current INTEGER NOT NULL DEFAULT 0,
  high_record INTEGER NOT NULL DEFAULT 0,
  win INTEGER NOT NULL DEFAULT 0 CHECK (win >= 0),
  lose INTEGER NOT NULL DEFAULT 0 CHECK (lose >= 0),
  game_data TEXT NOT NULL DEFAULT '',
  first_reward_ad BOOLEAN NOT NULL DEFAULT false,
  created_at BIGINT NOT NULL,
  last_login BIGINT NOT NULL,
  UNIQUE (game_package_id, device_id));
CREATE TABLE linked_uids (seq BIGSERIAL PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE, uid TEXT NOT NULL);
CREATE TABLE cooldowns (account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE, key TEXT NOT NULL,
  expires_at BIGINT NOT NULL, PRIMARY KEY (account_id, key));
CREATE TABLE pending_rewards (account_id TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
  type_ads INTEGER NOT NULL, countdown_key TEXT NOT NULL, due_at BIGINT NOT NULL, cooldown_seconds INTEGER NOT NULL,
  gems INTEGER NOT NULL, first_reward_only BOOLEAN NOT NULL);
CREATE TABLE purchases (token TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  product_id TEXT NOT NULL, package_name TEXT NOT NULL, due_at BIGINT NOT NULL,
  completed BOOLEAN NOT NULL DEFAULT false);
CREATE TABLE tracking (seq BIGSERIAL PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE, kind TEXT NOT NULL, ads_type TEXT NOT NULL,
  user_id TEXT NOT NULL, ads_id TEXT NOT NULL, game_package TEXT NOT NULL, uuid TEXT NOT NULL, at BIGINT NOT NULL);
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

// to_regclass gives NULL for a missing table where a plain SELECT would raise an error, and an
// error here would abort the migration transaction that asks for the version.
int PostgresSchema::Version(PgConnection& db) {
  const PgResult exists = db.Exec("SELECT to_regclass('schema_version') IS NOT NULL");
  if (!exists.Bool(0, 0)) return 0;
  const PgResult version = db.Exec("SELECT version FROM schema_version");
  // An empty version table counts as 0, the same as a missing one.
  return version.rows() == 1 ? version.Int(0, 0) : 0;
}

void PostgresSchema::Migrate(PgConnection& db) { MigrateTo(db, kCurrentVersion); }

void PostgresSchema::MigrateTo(PgConnection& db, int version) {
  // Checked before any query; the upper bound also keeps the index into kSteps inside the array.
  if (version < 1 || version > kCurrentVersion) {
    throw StoreError("no schema version " + std::to_string(version) + " to migrate to");
  }
  // From an empty database to version 2: the first pass reads 0 and runs kSteps[0], the second
  // reads 1 and runs kSteps[1], the third reads 2 and ends the loop.
  for (bool done = false; !done;) {
    done = db.Transaction([version](PgConnection& tx) {
      // Held to the end of the transaction: a second server waits here, then sees the new version.
      tx.Exec("SELECT pg_advisory_xact_lock($1::bigint)", {kMigrationLock});
      // Read only once the lock is held: a number read earlier could be stale by the time the lock
      // is granted, and a step would run twice.
      const int stored = Version(tx);
      // Compared with kCurrentVersion, not with the target: a database at 2 asked for version 1
      // passes here and is left as it is below.
      if (stored > kCurrentVersion) {
        throw StoreError("the database is at schema version " + std::to_string(stored) +
                         ", newer than this program's " + std::to_string(kCurrentVersion));
      }
      if (stored >= version) return true;
      // IF NOT EXISTS covers a version table that exists but is empty.
      if (stored == 0) tx.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      tx.ExecScript(kSteps[static_cast<std::size_t>(stored)]);
      // Delete and insert work alike for an empty table and for one holding the old number, and
      // leave exactly the single row that Version expects.
      tx.Exec("DELETE FROM schema_version");
      tx.Exec("INSERT INTO schema_version (version) VALUES ($1::integer)", {stored + 1});
      return false;
    });
  }
}

}  // namespace devserver
