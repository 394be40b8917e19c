#pragma once
// A PostgreSQL cluster that lives for one test or one load run: `initdb` into a fresh temporary
// folder, the server on a free port of 127.0.0.1 only (its unix socket inside that folder, so it
// meets no other server on the machine), one database created, a random password for the one
// role. The destructor stops the server and removes the folder. The server runs as a child
// process that is told to quit when the thread that started it ends, so a crashed test leaves no
// server behind; folders such leftovers kept are removed by the next start.
//
// Run as root (CI, this machine) the cluster belongs to the unprivileged `postgres` user, since
// initdb refuses root: the folder is handed to it and initdb and the server run under its ids.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/result.h"

namespace support {

/// How a throwaway cluster is set up.
struct PgClusterOptions {
  /// The database created in it (lower-case letters, digits and '_').
  std::string database = "zunbo";
  /// Whether the server syncs its files to disk (fsync, full page writes). Off by default: a
  /// throwaway cluster loses nothing that matters in a crash, and tests run faster without.
  bool fsync = false;
  /// Whether a commit waits for its log record to reach the disk (off: it is written shortly
  /// after, as SQLite's WAL with synchronous=NORMAL does).
  bool synchronousCommit = false;
  /// The server's connection limit (from 10 to 10000).
  int maxConnections = 100;
};

class PgThrowawayCluster {
 public:
  /// Makes, starts and readies a cluster; the error names the step that failed and what the
  /// server logged.
  static engine::Result<std::unique_ptr<PgThrowawayCluster>> Start(const PgClusterOptions& options = {});

  /// Stops the server (waiting a bounded time, then killing it) and removes the folder.
  ~PgThrowawayCluster();
  PgThrowawayCluster(const PgThrowawayCluster&) = delete;
  PgThrowawayCluster& operator=(const PgThrowawayCluster&) = delete;

  /// "postgresql://USER:PASSWORD@127.0.0.1:PORT/DATABASE" (it holds the password: never log it).
  [[nodiscard]] std::string Url() const;
  /// Creates one more empty database (a name as in PgClusterOptions) and returns its address.
  [[nodiscard]] engine::Result<std::string> AddDatabase(const std::string& name) const;
  /// The role's password (for PGPASSWORD, which keeps it off command lines).
  [[nodiscard]] const std::string& password() const { return password_; }
  /// The same address with the password left out, for messages.
  [[nodiscard]] std::string UrlForLog() const;
  /// The TCP port the server listens on.
  [[nodiscard]] int port() const { return port_; }
  /// The temporary folder (data, socket, log).
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  /// The last lines of the server's log, for a failure message.
  [[nodiscard]] std::string LogTail() const;

  /// The folder of the PostgreSQL programs: $LANEWAR_PG_BINDIR, else the newest
  /// /usr/lib/postgresql/N/bin holding initdb and postgres; empty when there is none.
  [[nodiscard]] static std::filesystem::path FindBinDir();

 private:
  PgThrowawayCluster() = default;
  engine::Result<bool> Create(const PgClusterOptions& options);
  engine::Result<bool> Launch(const PgClusterOptions& options);
  engine::Result<bool> WaitUntilReady();
  [[nodiscard]] std::string UrlFor(const std::string& database, bool with_password) const;
  void StopServer();

  std::filesystem::path bin_dir_;
  std::filesystem::path folder_;
  std::string password_;
  std::string database_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool drop_privileges_ = false;
  int port_ = 0;
  pid_t server_pid_ = -1;
};

}  // namespace support
