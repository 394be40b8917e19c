#pragma once
// A bounded pool of PostgreSQL connections shared by the server's worker threads: a caller takes
// one for the length of an operation, connections open on demand up to the limit, and one found
// broken after use is dropped so the next caller opens a fresh one.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "devserver/store/pg_connection.h"

namespace devserver {

class PgPool {
 public:
  /// How long a caller waits for a free connection before the operation fails.
  static constexpr std::chrono::seconds kWaitLimit{30};

  /// Connections to `address`, at most `limit` open at once (1 to 1000).
  PgPool(std::string address, int limit);
  PgPool(const PgPool&) = delete;
  PgPool& operator=(const PgPool&) = delete;

  /// Runs `use(connection)` on a connection of the pool and returns what it returned. When the
  /// connection turns out lost before a transaction of `use` began (a restarted server, an idle
  /// connection the server ended), `use` runs again on a fresh one, once per pooled connection.
  template <class Use>
  auto With(Use&& use) -> decltype(use(std::declval<PgConnection&>())) {
    for (int attempt = 0;; ++attempt) {
      Lease lease(*this);
      try {
        return use(*lease.connection);
      } catch (const PgConnectionLost&) {
        if (attempt >= limit_) throw;
      }
    }
  }

 private:
  /// A connection taken from the pool, given back when the lease ends.
  struct Lease {
    explicit Lease(PgPool& owner) : pool(owner), connection(owner.Take()) {}
    ~Lease() { pool.Give(std::move(connection)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgPool& pool;
    std::unique_ptr<PgConnection> connection;
  };

  std::unique_ptr<PgConnection> Take();
  void Give(std::unique_ptr<PgConnection> connection);

  const std::string address_;
  const int limit_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  int open_ = 0;  // idle and leased
};

}  // namespace devserver
