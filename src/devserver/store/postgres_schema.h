#pragma once
// The PostgreSQL schema of the dev server and its migrations. The version table holds one row; an
// empty database is brought to the current version step by step, an older one from its version
// on, each step in a transaction of its own under an advisory lock (so servers starting together
// on one database run every step once), and a database of a newer version is refused.
#include "devserver/store/pg_connection.h"

namespace devserver {

class PostgresSchema {
 public:
  /// The version this program writes.
  static constexpr int kCurrentVersion = 2;

  /// Brings the database to kCurrentVersion; throws StoreError for a newer one.
  static void Migrate(PgConnection& db);
  /// The stored version; 0 for a database without the version table.
  [[nodiscard]] static int Version(PgConnection& db);
  /// Runs the migration steps up to `version` only (tests build an older database with it).
  static void MigrateTo(PgConnection& db, int version);
};

}  // namespace devserver
