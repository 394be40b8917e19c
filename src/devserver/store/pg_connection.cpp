/*
 * Sends SQL through libpq and turns its text results into checked C++ values. A statement goes
 * from Exec or ExecScript through Check, which throws PgError for any status but the two
 * successful ones, so callers never see a failed result. The readers build on one another: Cell
 * checks the indexes, Text copies the cell, and Int64, Int and Bool parse that text and throw
 * rather than return a value that does not fit. RollBackQuietly ends a failed transaction without
 * raising an error of its own.
 */
#include "devserver/store/pg_connection.h"

#include <libpq-fe.h>

#include <charconv>
#include <limits>

namespace devserver {
namespace {

/// The server's main message line, without the DETAIL lines that can quote stored values.
std::string PrimaryMessage(const PGresult* result, const PGconn* conn) {
  if (result) {
    if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY); primary && *primary) {
      return primary;
    }
  }
  // Used when there is no result or it has no primary message; libpq ends this text with a
  // newline, which is trimmed.
  std::string message = PQerrorMessage(conn);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message.empty() ? "unknown PostgreSQL failure" : message;
}

// Takes the place of libpq's default handler, which prints server notices to stderr.
void IgnoreNotice(void* /*arg*/, const char* /*message*/) {}

}  // namespace

void PgConnection::Check(const PgResult& result) const {
  // A null result counts as a fatal error with an empty SQLSTATE, so Retryable() is false for it.
  const PGresult* raw = result.result_.get();
  const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  throw PgError("PostgreSQL: " + PrimaryMessage(raw, conn_), state ? state : "");
}

void PgResult::Clear::operator()(pg_result* result) const { PQclear(result); }

int PgResult::rows() const { return PQntuples(result_.get()); }

const char* PgResult::Cell(int row, int column) const {
  if (row < 0 || row >= rows() || column < 0 || column >= PQnfields(result_.get())) {
    throw PgError("no cell " + std::to_string(row) + "," + std::to_string(column) + " in the result", "");
  }
  return PQgetvalue(result_.get(), row, column);
}

bool PgResult::IsNull(int row, int column) const {
  (void)Cell(row, column);
  return PQgetisnull(result_.get(), row, column) == 1;
}

std::string PgResult::Text(int row, int column) const {
  const char* cell = Cell(row, column);
  // NULL and an empty string both come back as ""; a caller that must tell them apart asks IsNull
  // first.
  return IsNull(row, column) ? std::string()
                             : std::string(cell, static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

std::int64_t PgResult::Int64(int row, int column) const {
  if (IsNull(row, column)) throw PgError("a whole number column is NULL", "");
  const std::string text = Text(row, column);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12ab" parses as 12 but stops early and is refused, as is a
  // number past int64.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw PgError("the database returned \"" + text.substr(0, 40) + "\" where a 64-bit whole number belongs", "");
  }
  return value;
}

int PgResult::Int(int row, int column) const {
  const std::int64_t value = Int64(row, column);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw PgError("the database returned " + std::to_string(value) + " where an int belongs", "");
  }
  return static_cast<int>(value);
}

bool PgResult::Bool(int row, int column) const {
  const std::string text = Text(row, column);
  if (text == "t") return true;
  if (text == "f") return false;
  throw PgError("the database returned \"" + text.substr(0, 40) + "\" where a boolean belongs", "");
}

PgConnection::PgConnection(const std::string& address) {
  // Defaults before the address, so that the address's own settings win.
  const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* values[] = {"10", "zunbo-devserver", address.c_str(), nullptr};
  // The final 1 lets libpq expand dbname as a whole URL or key=value string instead of a plain
  // database name.
  conn_ = PQconnectdbParams(keys, values, 1);
  if (!conn_) throw PgError("cannot connect: out of memory", "");
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message is copied before PQfinish frees it, and the handle is closed here because a
    // throwing constructor runs no destructor.
    const std::string message = PrimaryMessage(nullptr, conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw PgError("cannot connect: " + message, "08001");
  }
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
}

PgConnection::~PgConnection() {
  if (conn_) PQfinish(conn_);
}

PgResult PgConnection::Exec(std::string_view sql, const std::vector<PgParam>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p.c_str());
  const std::string text(sql);
  // Parameter types are left for the server to infer, hence casts such as $2::integer in the SQL;
  // the last 0 asks for text results, which the readers expect.
  PGresult* raw = PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0);
  PgResult result(raw);  // owns it from here on, whatever happens
  Check(result);
  return result;
}

void PgConnection::ExecScript(const char* sql) {
  PgResult result(PQexec(conn_, sql));
  Check(result);
}

bool PgConnection::Healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

void PgConnection::RollBackQuietly() {
  // With no open transaction there is nothing to undo. The ROLLBACK's own result is dropped so
  // that the first error is the one reported.
  if (!Healthy() || PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
  PQclear(PQexec(conn_, "ROLLBACK"));
}

}  // namespace devserver
