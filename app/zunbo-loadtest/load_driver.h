#pragma once
// Runs the load test's clients against a set of server instances: a thread per client, each with a
// libcurl multi handle of its own (as each game has one). Every client logs in first; once all
// have, they play for the set duration (a request in flight at the deadline is finished, nothing
// new starts), and then each account's profile is read back for the check.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "load_client.h"

namespace loadtest {

/// What one run measured.
struct RunMeasure {
  std::int64_t requests = 0;      ///< requests answered within the timed window (retries count)
  std::int64_t retries = 0;       ///< requests sent again after no answer or a 5xx
  double seconds = 0;             ///< length of the timed window
  double drainSeconds = 0;        ///< how long the requests in flight at its end took to finish
  std::vector<double> latencyMs;  ///< one per request sent in the window, answered in it or after
};

class LoadDriver {
 public:
  struct Settings {
    std::vector<std::string> baseUrls;  ///< "http://127.0.0.1:PORT" of each instance
    int clients = 200;
    int clientsPerAccount = 4;  ///< clients sharing one device, so their spends race
    std::chrono::seconds duration{60};
    std::uint64_t seed = 1;
    std::string deviceTag;          ///< makes this run's devices its own
    bool freshConnections = false;  ///< every request on a new connection (else kept alive)
  };

  explicit LoadDriver(Settings settings);
  ~LoadDriver();
  LoadDriver(const LoadDriver&) = delete;
  LoadDriver& operator=(const LoadDriver&) = delete;

  /// Logs in, plays, reads the profiles back; the clients keep what they saw.
  RunMeasure Run();
  [[nodiscard]] const std::vector<std::unique_ptr<LoadClient>>& clients() const { return clients_; }
  [[nodiscard]] int clientsPerAccount() const { return settings_.clientsPerAccount; }

  /// How many times a request without an answer (or with a 5xx) is sent again.
  static constexpr int kRetries = 5;

 private:
  class Worker;
  Settings settings_;
  std::vector<std::unique_ptr<LoadClient>> clients_;
};

}  // namespace loadtest
