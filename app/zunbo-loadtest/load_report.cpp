/*
 * Compares what the clients booked with what the server stored, and turns the run's measurements
 * into a table row. Check groups the clients by device, adds up their ledgers and gathers their
 * problems, then CheckAccount appends any mismatch to the same list. The driver must have finished
 * its run first, because the comparison needs the profiles read back at its end. Rate and
 * percentiles are computed from the stored measure when a row is printed.
 */
#include "load_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace loadtest {
namespace {

/// A whole-number member of a profile, or nothing.
std::optional<std::int64_t> Member(const engine::Json& profile, const char* name) {
  const auto it = profile.find(name);
  if (it == profile.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

/// The clients of one account.
struct Account {
  // Borrowed from the driver, which must outlive the check.
  std::vector<const LoadClient*> clients;
};

void CheckAccount(const std::string& device, const Account& account, LoadReport& report) {
  const LoadClient* reader = nullptr;
  std::int64_t money = 0, wins = 0, losses = 0;
  for (const LoadClient* c : account.clients) {
    // A client that never logged in has sent no changes, so skipping it loses nothing from the
    // sums.
    if (!c->loggedIn()) continue;
    const LoginState& first = account.clients.front()->login();
    // All clients log in before any of them plays, so those sharing an account should see the same
    // values. The sums below rely on that common start.
    if (c->login().money != first.money || c->login().win != first.win || c->login().lose != first.lose) {
      report.problems.push_back(device + ": its clients saw different values at login");
    }
    money += c->ledger().moneyAccepted;
    wins += c->ledger().wins;
    losses += c->ledger().losses;
    // One profile is enough per account, since the read-back starts only after every client has
    // finished playing.
    if (!reader && c->info().is_object()) reader = c;
  }
  if (!reader) {
    report.problems.push_back(device + ": no profile could be read back");
    return;
  }
  const LoginState& start = reader->login();
  const auto stored_money = Member(reader->info(), "money");
  const auto stored_win = Member(reader->info(), "win");
  const auto stored_lose = Member(reader->info(), "lose");
  // A missing member never equals a number, so it is reported too. Starting from 100 with accepted
  // changes of +30 and -50, the stored balance must be 80.
  const auto expect = [&](const char* what, std::optional<std::int64_t> stored, std::int64_t expected) {
    if (stored == expected) return;
    report.problems.push_back(device + ": " + what + " is " + (stored ? std::to_string(*stored) : "missing") +
                              ", but the start plus the accepted changes is " + std::to_string(expected));
  };
  expect("the balance", stored_money, start.money + money);
  expect("the win count", stored_win, start.win + wins);
  expect("the loss count", stored_lose, start.lose + losses);
}

}  // namespace

LoadReport LoadReport::Check(std::string setup, const LoadDriver& driver, RunMeasure measure) {
  LoadReport report;
  report.setup = std::move(setup);
  report.measure = std::move(measure);
  std::map<std::string, Account> accounts;
  for (const auto& client : driver.clients()) {
    accounts[client->device()].clients.push_back(client.get());
    const ClientLedger& ledger = client->ledger();
    report.acceptedSpends += ledger.acceptedSpends;
    report.refusedSpends += ledger.refusedSpends;
    report.repeatsAnswered += ledger.repeatsAnswered;
    report.problems.insert(report.problems.end(), ledger.problems.begin(), ledger.problems.end());
  }
  report.accounts = static_cast<int>(accounts.size());
  for (const auto& [device, account] : accounts) CheckAccount(device, account, report);
  // Without this, a run in which nothing was answered in time could pass as consistent.
  if (report.measure.requests == 0) report.problems.push_back("no request was answered in the timed window");
  return report;
}

// Takes its own copy because nth_element reorders the values; it places just the wanted one,
// without a full sort. For 5 latencies and 0.50, 2.5 rounds up to rank 3, index 2. The bounds keep
// a rank of 0 or one past the end inside the list.
double LoadReport::Percentile(std::vector<double> latencies, double fraction) {
  if (latencies.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(latencies.size())));
  const std::size_t index = std::min(latencies.size() - 1, rank == 0 ? 0 : rank - 1);
  std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(index), latencies.end());
  return latencies[index];
}

// The divisor is the set length of the window, without the drain time, matching a count that
// leaves out late answers.
double LoadReport::RequestsPerSecond() const {
  return measure.seconds > 0 ? static_cast<double>(measure.requests) / measure.seconds : 0;
}

// The column widths are matched by hand to the format in PrintRow, so change both together.
void LoadReport::PrintHeader(std::ostream& out) {
  out << "set-up                     requests     req/s   p50 ms   p99 ms  drain s  retries  spends ok/refused  "
         "repeats  "
         "problems\n";
}

void LoadReport::PrintRow(std::ostream& out) const {
  // snprintf cuts a row that doesn't fit instead of writing past the buffer. The width of 25 is
  // only a minimum, so a longer set-up name shifts the columns after it.
  char line[256];
  std::snprintf(line, sizeof(line), "%-25s %9lld %9.1f %8.2f %8.2f %8.1f %8lld  %8d/%-8d %8d  %8zu\n", setup.c_str(),
                static_cast<long long>(measure.requests), RequestsPerSecond(), Percentile(measure.latencyMs, 0.50),
                Percentile(measure.latencyMs, 0.99), measure.drainSeconds, static_cast<long long>(measure.retries),
                acceptedSpends, refusedSpends, repeatsAnswered, problems.size());
  out << line;
}

}  // namespace loadtest
