// zunbo-loadtest: simulated players against zunbo-devserver on loopback, two instances on one
// throwaway PostgreSQL cluster and one on SQLite. Each set-up runs for a fixed time and stops by
// itself; then every account is checked (balance = money at login + accepted changes, win and
// loss counts likewise, repeated keys answered their first answer, no negative balance) and the
// figures are printed. Exit 0 when everything added up, 1 on any inconsistency or failure to set
// up, 2 for bad usage.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/cli/arg_parser.h"
#include "load_report.h"
#include "server_process.h"
#include "support/pg_throwaway_cluster.h"

namespace {

namespace fs = std::filesystem;
using loadtest::LoadDriver;
using loadtest::LoadReport;
using loadtest::ServerProcess;

constexpr const char* kProgram = "zunbo-loadtest";

struct Options {
  int clients = 200;
  int seconds = 60;
  std::uint64_t seed = 1;
  std::string devserver;
  bool postgres = true;
  bool sqlite = true;
  bool keepAlive = false;
  bool help = false;
};

/// A temporary folder for the logs and the SQLite file, removed at the end.
struct WorkFolder {
  WorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "zunbo-loadtest-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  fs::path path;
};

engine::ArgParser Table(Options& o) {
  engine::ArgParser parser(kProgram);
  parser
      .Integer("--clients", "N", "simulated clients, 1 to 1000 (default 200), a thread each; four share each\naccount",
               o.clients, 1, 1000)
      .Integer("--seconds", "T", "how long each set-up plays, 1 to 3600 (default 60)", o.seconds, 1, 3600)
      .Integer("--seed", "S", "the clients' random choices (default 1)", o.seed, std::uint64_t{0},
               std::uint64_t{UINT64_MAX})
      .Text("--devserver", "FILE", "the zunbo-devserver program (default: the one built beside this program)",
            o.devserver)
      .Choice("--setup", "NAME", "postgresql, sqlite or both (default both)", {"both", "postgresql", "sqlite"},
              [&o](std::size_t i) {
                o.postgres = i != 2;
                o.sqlite = i != 1;
              })
      .Flag("--keep-alive",
            "each client keeps its connection to its instance alive between requests, as the\nSDK does "
            "(default: every request on a new connection)",
            o.keepAlive)
      .Flag("--help", "prints this text", o.help)
      .Alias("-h");
  return parser;
}

fs::path DefaultDevserver() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path().parent_path() / "zunbo-devserver" / "zunbo-devserver";
}

/// Plays one set-up on the given instances and checks it.
LoadReport Play(const std::string& name, const std::vector<std::unique_ptr<ServerProcess>>& servers, const Options& o,
                const std::string& tag) {
  LoadDriver::Settings settings;
  for (const auto& s : servers) settings.baseUrls.push_back(s->BaseUrl());
  settings.clients = o.clients;
  settings.duration = std::chrono::seconds(o.seconds);
  settings.seed = o.seed;
  settings.deviceTag = tag;
  settings.freshConnections = !o.keepAlive;
  LoadDriver driver(settings);
  std::cerr << kProgram << ": " << name << ": " << o.clients << " clients for " << o.seconds << " s\n";
  loadtest::RunMeasure measure = driver.Run();
  return LoadReport::Check(name, driver, std::move(measure));
}

/// Starts `count` instances on `database`; false (with the reason on stderr) when one fails.
bool StartServers(int count, const Options& o, const std::string& database, const std::string& password,
                  const fs::path& logs, const std::string& tag, std::vector<std::unique_ptr<ServerProcess>>& out) {
  for (int i = 0; i < count; ++i) {
    auto started = ServerProcess::Start(o.devserver, database, password,
                                        logs / (tag + "-" + std::to_string(i) + ".log"));
    if (!started) {
      std::cerr << kProgram << ": " << started.error() << "\n";
      return false;
    }
    out.push_back(std::move(started.value()));
  }
  return true;
}

/// Stops the whole run when it outlives its bound (a server that stopped answering, say).
void StopAfter(unsigned seconds) {
  signal(
      SIGALRM, +[](int) {
        constexpr char kMessage[] = "zunbo-loadtest: the run took longer than its time limit; stopped\n";
        (void)!write(STDERR_FILENO, kMessage, sizeof(kMessage) - 1);
        _exit(1);
      });
  alarm(seconds);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  engine::ArgParser parser = Table(o);
  if (auto parsed = parser.Parse(std::vector<std::string>(argv + 1, argv + argc)); !parsed) {
    std::cerr << kProgram << ": " << parsed.error() << "\n";
    return 2;
  }
  if (o.help) {
    std::cout << "usage: zunbo-loadtest [--clients N] [--seconds T] [--seed S] [--devserver FILE]\n"
                 "                      [--setup both|postgresql|sqlite] [--keep-alive]\n"
              << parser.Help(22);
    return 0;
  }
  if (o.devserver.empty()) o.devserver = DefaultDevserver();
  // Each set-up plays T seconds; logins, the end of the requests in flight, starting and
  // stopping take a few more. Anything beyond that is a server that stopped answering.
  StopAfter(static_cast<unsigned>(2 * (o.seconds + 150)));
  WorkFolder work;
  if (work.path.empty()) {
    std::cerr << kProgram << ": cannot make a temporary folder\n";
    return 1;
  }
  std::vector<LoadReport> reports;
  if (o.postgres) {
    auto cluster = support::PgThrowawayCluster::Start(
        {.database = "zunbo", .fsync = true, .synchronousCommit = false, .maxConnections = 200});
    if (!cluster) {
      std::cerr << kProgram << ": PostgreSQL: " << cluster.error() << "\n";
      return 1;
    }
    std::vector<std::unique_ptr<ServerProcess>> servers;
    const std::string& password = cluster.value()->password();
    if (!StartServers(2, o, cluster.value()->UrlForLog(), password, work.path, "pg", servers)) return 1;
    reports.push_back(Play("PostgreSQL, 2 instances", servers, o, "pg"));
  }
  if (o.sqlite) {
    std::vector<std::unique_ptr<ServerProcess>> servers;
    if (!StartServers(1, o, "sqlite:" + (work.path / "load.db").string(), "", work.path, "sqlite", servers)) return 1;
    reports.push_back(Play("SQLite, 1 instance", servers, o, "sqlite"));
  }
  std::cout << kProgram << ": " << o.clients << " clients, " << (o.clients + 3) / 4 << " accounts, " << o.seconds
            << " s per set-up, loopback, " << (o.keepAlive ? "kept-alive connections" : "a connection per request")
            << "\n";
  LoadReport::PrintHeader(std::cout);
  std::size_t problems = 0;
  for (const auto& r : reports) {
    r.PrintRow(std::cout);
    problems += r.problems.size();
  }
  for (const auto& r : reports) {
    for (std::size_t i = 0; i < r.problems.size() && i < 20; ++i)
      std::cout << "  " << r.setup << ": " << r.problems[i] << "\n";
  }
  if (problems > 0) {
    std::cout << kProgram << ": INCONSISTENT: " << problems << " problem(s)\n";
    return 1;
  }
  std::cout << kProgram
            << ": consistent: every balance and win/loss count equals the start plus the accepted "
               "changes, every repeated key answered its first answer, no balance went below 0\n";
  return 0;
}
