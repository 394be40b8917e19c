/*
 * Turns SQLite's result codes into StoreError and ties handles and transactions to object
 * lifetimes. A statement borrows the connection's handle, takes its bound values, then is stepped,
 * and its columns are read while a row is current. A transaction issues its control statements
 * through the same connection, so it covers everything run there until it ends.
 */
#include "devserver/store/sqlite_statement.h"

#include <limits>

#include "devserver/store/account_store.h"
#include "engine/base/log.h"

namespace devserver {

// NOMUTEX turns off SQLite's own locking of the connection, so callers must not use it from two
// threads at once.
SqliteConnection::SqliteConnection(const std::string& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which owns the message; it is copied before the
    // close. The destructor won't run after this throw.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open SQLite database \"" + file + "\": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
}

// sqlite3_close refuses while statements are unfinalized, so they must be destroyed before their
// connection.
SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError("SQLite: " + message);
  }
}

// Only the first statement in `sql` is compiled; scripts of several go through Execute.
SqliteStatement::SqliteStatement(const SqliteConnection& db, std::string_view sql) : db_(db.Handle()) {
  Check(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Check(int code) const {
  if (code != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::BindOptional(int index, const std::optional<std::string>& text) {
  if (text) return Bind(index, std::string_view(*text));
  Check(sqlite3_bind_null(statement_, index));
  return *this;
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

// SQLite counts per connection, so read this before another write runs on it.
int SqliteStatement::Changes() const { return sqlite3_changes(db_); }

std::int64_t SqliteStatement::Int64(int column) const { return sqlite3_column_int64(statement_, column); }

// Throws instead of truncating: 2147483648 would not fit.
int SqliteStatement::Int(int column) const {
  const std::int64_t value = Int64(column);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw StoreError("SQLite: a stored value is outside the int range: " + std::to_string(value));
  }
  return static_cast<int>(value);
}

// NULL reads as "". The byte count is taken after the text call, which may convert the value, and
// it preserves embedded zero bytes.
std::string SqliteStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  if (!text) return "";
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Text(column);
}

SqliteTransaction::SqliteTransaction(SqliteConnection& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

// A destructor must not let an exception escape, least of all during unwinding, so a failed
// rollback is only logged.
SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const StoreError& e) {
    engine::Log::Error(std::string("devserver: rollback failed: ") + e.what());
  }
}

// If COMMIT throws, done_ stays false and the destructor still attempts the rollback.
void SqliteTransaction::Commit() {
  db_.Execute("COMMIT");
  done_ = true;
}

}  // namespace devserver
