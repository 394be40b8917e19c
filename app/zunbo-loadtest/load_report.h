#pragma once
// The load test's verdict on one set-up: every account's balance read back must equal its money
// at login plus the sum of the changes its clients saw accepted, and its win and loss counts
// likewise; repeated keys must have answered their first answer; no balance may go below 0.
// Also the figures: requests per second, the 50th and 99th percentile latency.
#include <ostream>
#include <string>
#include <vector>

#include "load_driver.h"

namespace loadtest {

struct LoadReport {
  std::string setup;
  RunMeasure measure;
  int accounts = 0;
  int acceptedSpends = 0;
  int refusedSpends = 0;
  int repeatsAnswered = 0;
  std::vector<std::string> problems;  ///< empty when everything added up

  /// Checks what `driver`'s clients saw against the profiles they read back.
  [[nodiscard]] static LoadReport Check(std::string setup, const LoadDriver& driver, RunMeasure measure);
  /// The value below which `fraction` of the latencies lie (nearest rank), in milliseconds.
  [[nodiscard]] static double Percentile(std::vector<double> latencies, double fraction);

  [[nodiscard]] double RequestsPerSecond() const;
  /// One line of the figures table.
  void PrintRow(std::ostream& out) const;
  /// The header of that table.
  static void PrintHeader(std::ostream& out);
};

}  // namespace loadtest
