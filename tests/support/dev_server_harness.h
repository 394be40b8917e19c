#pragma once
// An in-process dev server for tests: the real DevServer on a private SQLite database in memory,
// on a free port of 127.0.0.1, with the server's clock in the test's hands (it starts at the
// system time and moves only when stepped) and every request recorded. It offers the in-test
// server's inspection calls (Requests, Count, Account, PutAccount), so that suites run against
// either one. It sells the in-test server's shop and confirms rewards and purchases at once
// unless a test sets delays.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/http/dev_server.h"
#include "devserver/store/sqlite_account_store.h"
#include "support/loopback_http_server.h"
#include "support/zunbo_test_server.h"

namespace support {

class DevServerHarness {
 public:
  static constexpr const char* kSecret = "dev-server-harness-secret";

  DevServerHarness();
  ~DevServerHarness();
  DevServerHarness(const DevServerHarness&) = delete;
  DevServerHarness& operator=(const DevServerHarness&) = delete;

  /// The settings used by the next Start() (the secret, clock and recorder are the harness's).
  devserver::DevServer::Settings& settings() { return settings_; }
  /// Serves on a free port; false when none could be bound.
  bool Start();
  void Stop();
  [[nodiscard]] std::string BaseUrl() const;

  /// The server's clock in Unix seconds.
  [[nodiscard]] std::int64_t Now() const { return now_; }
  void Advance(std::int64_t seconds) { now_ += seconds; }
  /// Seconds from issue to "exp" of new tokens (applies from the next Start()).
  void SetTokenLifetime(std::int64_t seconds) { settings_.tokenLifetime = seconds; }

  [[nodiscard]] devserver::SqliteAccountStore& store() { return *store_; }
  /// A token for the account with the given expiry, signed with the server's key.
  [[nodiscard]] std::string IssueToken(const std::string& accountId, std::int64_t exp) const;

  // --- the in-test server's inspection calls ---
  [[nodiscard]] std::vector<RecordedRequest> Requests();
  [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const std::string& path, const std::string& method = "");
  [[nodiscard]] int Count(const std::string& path, const std::string& method = "");
  /// The account of the device, in the in-test server's shape.
  [[nodiscard]] std::optional<ZunboTestAccount> Account(const std::string& deviceId);
  [[nodiscard]] std::vector<ZunboTestAccount> Accounts();
  /// Creates or replaces the values of a device's account in a package (its id is the store's).
  void PutAccount(const ZunboTestAccount& account);

 private:
  ZunboTestAccount ToTestAccount(const devserver::AccountRecord& record);

  std::unique_ptr<devserver::SqliteAccountStore> store_;
  devserver::DevServer::Settings settings_;
  std::unique_ptr<devserver::DevServer> server_;
  std::atomic<std::int64_t> now_;
  std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace support
