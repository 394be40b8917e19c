#pragma once
// A PostgreSQL connection through libpq, owned: statements go only through PQexecParams with the
// values as separate parameters (never spliced into the SQL text), results are owned and read
// with range checks, and a transaction is retried when the server reports a serialization failure
// or a deadlock. Failures of the database throw PgError, a StoreError carrying the SQLSTATE.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "devserver/store/account_store.h"

struct pg_conn;
struct pg_result;

namespace devserver {

/// A failure reported by libpq or the server; `sqlstate` is empty when the server sent none.
class PgError : public StoreError {
 public:
  PgError(const std::string& message, std::string sqlstate) : StoreError(message), sqlstate_(std::move(sqlstate)) {}
  [[nodiscard]] const std::string& sqlstate() const { return sqlstate_; }
  /// Whether running the whole transaction again may succeed (serialization failure, deadlock).
  [[nodiscard]] bool Retryable() const { return sqlstate_ == "40001" || sqlstate_ == "40P01"; }

 private:
  std::string sqlstate_;
};

/// The connection was found lost when a transaction began: nothing of it reached the server, so
/// it may run again on another connection.
class PgConnectionLost : public PgError {
 public:
  using PgError::PgError;
};

/// One statement parameter in text form; nullopt is SQL NULL.
class PgParam {
 public:
  PgParam(std::string text) : text_(std::move(text)) {}             // NOLINT: implicit, to list values plainly
  PgParam(const char* text) : text_(text) {}                        // NOLINT: as above
  PgParam(std::int64_t value) : text_(std::to_string(value)) {}     // NOLINT: as above
  PgParam(int value) : text_(std::to_string(value)) {}              // NOLINT: as above
  PgParam(bool value) : text_(value ? "true" : "false") {}          // NOLINT: as above
  PgParam(std::nullopt_t) {}                                        // NOLINT: as above
  PgParam(const std::optional<std::string>& text) : text_(text) {}  // NOLINT: as above
  [[nodiscard]] const char* c_str() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::string> text_;
};

/// The owned result of one statement; every read checks its row, column and value.
class PgResult {
 public:
  explicit PgResult(pg_result* result) : result_(result) {}
  [[nodiscard]] int rows() const;
  [[nodiscard]] bool IsNull(int row, int column) const;
  [[nodiscard]] std::string Text(int row, int column) const;
  /// The value as a whole number; throws PgError for NULL, text that is not one, or a value past int64.
  [[nodiscard]] std::int64_t Int64(int row, int column) const;
  /// As Int64, within the int range.
  [[nodiscard]] int Int(int row, int column) const;
  /// A boolean column ("t" or "f").
  [[nodiscard]] bool Bool(int row, int column) const;

 private:
  struct Clear {
    void operator()(pg_result* result) const;
  };
  friend class PgConnection;
  [[nodiscard]] const char* Cell(int row, int column) const;
  std::unique_ptr<pg_result, Clear> result_;
};

class PgConnection {
 public:
  /// Connects to `address` (a postgresql:// URL or key=value string); throws PgError, whose
  /// message leaves the address (and its password) out.
  explicit PgConnection(const std::string& address);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  /// Runs one statement with its parameters ($1, $2, ...); throws PgError when it fails.
  PgResult Exec(std::string_view sql, const std::vector<PgParam>& params = {});
  /// Runs fixed SQL text of several statements that takes no values (schema steps); throws
  /// PgError when one fails.
  void ExecScript(const char* sql);
  /// Whether the connection still works (a lost one is dropped by its pool).
  [[nodiscard]] bool Healthy() const;

  /// Runs `body(*this)` inside BEGIN ... COMMIT and returns what it returned. A serialization
  /// failure or deadlock rolls back and runs the body again, up to kTransactionAttempts times;
  /// a connection lost before BEGIN went through throws PgConnectionLost; any other failure
  /// rolls back and is thrown on.
  template <class Body>
  auto Transaction(Body&& body) -> decltype(body(*this));

  static constexpr int kTransactionAttempts = 8;

 private:
  /// Throws PgError unless the statement succeeded.
  void Check(const PgResult& result) const;
  void RollBackQuietly();
  pg_conn* conn_ = nullptr;
};

template <class Body>
auto PgConnection::Transaction(Body&& body) -> decltype(body(*this)) {
  for (int attempt = 1;; ++attempt) {
    try {
      try {
        Exec("BEGIN");
      } catch (const PgError& error) {
        if (!Healthy()) throw PgConnectionLost(error.what(), error.sqlstate());
        throw;
      }
      if constexpr (std::is_void_v<decltype(body(*this))>) {
        body(*this);
        Exec("COMMIT");
        return;
      } else {
        auto result = body(*this);
        Exec("COMMIT");
        return result;
      }
    } catch (const PgError& error) {
      RollBackQuietly();
      if (!error.Retryable() || attempt >= kTransactionAttempts) throw;
    } catch (...) {
      RollBackQuietly();
      throw;
    }
  }
}

}  // namespace devserver
