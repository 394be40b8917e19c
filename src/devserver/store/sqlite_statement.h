#pragma once
// Thin RAII wrappers over SQLite's C interface: a connection, a prepared statement with bound
// parameters (values never enter SQL text), and an IMMEDIATE transaction rolled back unless
// committed. Every failure throws StoreError with SQLite's own message.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class SqliteConnection {
 public:
  /// Opens (creating) the database file; ":memory:" gives a private database in memory.
  explicit SqliteConnection(const std::string& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  [[nodiscard]] sqlite3* Handle() const { return db_; }
  /// Runs statements without parameters (schema, pragmas, transaction control).
  void Execute(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(const SqliteConnection& db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// Binds parameter `index` (1-based); returns *this for chaining.
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindOptional(int index, const std::optional<std::string>& text);
  /// Steps once: true with a row to read, false when done.
  bool Step();
  /// Steps to the end (a statement without rows).
  void Run();
  /// Rows changed by the last step.
  [[nodiscard]] int Changes() const;

  [[nodiscard]] std::int64_t Int64(int column) const;
  /// A column that must hold an int; a stored value outside the int range throws StoreError.
  [[nodiscard]] int Int(int column) const;
  [[nodiscard]] std::string Text(int column) const;
  [[nodiscard]] std::optional<std::string> OptionalText(int column) const;

 private:
  void Check(int code) const;
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

/// BEGIN IMMEDIATE (the write lock is taken at once, so other processes wait for the busy
/// timeout instead of failing mid-transaction); rolled back on destruction unless committed.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteConnection& db_;
  bool done_ = false;
};

}  // namespace devserver
