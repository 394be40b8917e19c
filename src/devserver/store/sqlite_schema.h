#pragma once
// The SQLite schema of the dev server and its migrations. The version table holds one row; an
// empty database is brought to the current version step by step, an older one from its version
// on, each step in a transaction of its own, and a database of a newer version is refused.
#include "devserver/store/sqlite_statement.h"

namespace devserver {

class SqliteSchema {
 public:
  /// The version this program writes.
  static constexpr int kCurrentVersion = 2;

  /// Brings the database to kCurrentVersion; throws StoreError for a newer one.
  static void Migrate(SqliteConnection& db);
  /// The stored version; 0 for a database without the version table.
  [[nodiscard]] static int Version(const SqliteConnection& db);
  /// Runs the migration steps up to `version` only (tests build an older database with it).
  static void MigrateTo(SqliteConnection& db, int version);
};

}  // namespace devserver
