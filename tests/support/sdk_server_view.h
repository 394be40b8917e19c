#pragma once
// The calls a server-facing SDK suite makes of its server, on either backend: the in-test server
// or the in-process dev server. Suites that script the in-test server's knobs (forced statuses,
// patched answers, held requests) use it directly and run on it alone.
#include <optional>
#include <string>
#include <vector>

#include "support/dev_server_harness.h"
#include "support/zunbo_test_server.h"

namespace support {

/// Which server a parameterised SDK suite runs against.
enum class ServerBackend { InTestServer, DevServer };

/// Test-name text of a backend.
inline std::string ServerBackendName(const testing::TestParamInfo<ServerBackend>& info) {
  return info.param == ServerBackend::DevServer ? "DevServer" : "InTestServer";
}

inline void PrintTo(ServerBackend backend, std::ostream* out) {
  *out << (backend == ServerBackend::DevServer ? "DevServer" : "InTestServer");
}

class SdkServerView {
 public:
  explicit SdkServerView(ZunboTestServer& server) : test_(&server) {}
  explicit SdkServerView(DevServerHarness& server) : dev_(&server) {}

  [[nodiscard]] std::string BaseUrl() const { return dev_ ? dev_->BaseUrl() : test_->BaseUrl(); }
  [[nodiscard]] std::vector<RecordedRequest> Requests() const { return dev_ ? dev_->Requests() : test_->Requests(); }
  [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const std::string& path, const std::string& method = "") const {
    return dev_ ? dev_->RequestsTo(path, method) : test_->RequestsTo(path, method);
  }
  [[nodiscard]] int Count(const std::string& path, const std::string& method = "") const {
    return dev_ ? dev_->Count(path, method) : test_->Count(path, method);
  }
  [[nodiscard]] std::optional<ZunboTestAccount> Account(const std::string& deviceId) const {
    return dev_ ? dev_->Account(deviceId) : test_->Account(deviceId);
  }
  [[nodiscard]] std::vector<ZunboTestAccount> Accounts() const { return dev_ ? dev_->Accounts() : test_->Accounts(); }
  void PutAccount(const ZunboTestAccount& account) const {
    if (dev_) dev_->PutAccount(account);
    else test_->PutAccount(account);
  }
  [[nodiscard]] std::string IssueToken(const std::string& accountId, std::int64_t exp) const {
    return dev_ ? dev_->IssueToken(accountId, exp) : test_->IssueToken(accountId, exp);
  }

 private:
  ZunboTestServer* test_ = nullptr;
  DevServerHarness* dev_ = nullptr;
};

}  // namespace support
