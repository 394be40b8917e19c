/*
 * Runs a private PostgreSQL server for tests and removes its files afterwards. Start() checks the
 * options, then Create() builds a data folder with initdb and Launch() starts the server on a
 * loopback port, waits until it answers and adds the first database. Both programs go through
 * Spawn(), which forks a child with a fixed environment and, when the caller is root, another
 * user. The object owns the folder and the server process; its destructor stops the server before
 * it deletes the folder, also after a failed start.
 */
#include "support/pg_throwaway_cluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/crypto/crypto.h"
#include "support/free_port.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFolderPrefix = "lanewar-pg-";
constexpr const char* kRole = "zunbo";
constexpr auto kInitdbLimit = std::chrono::seconds(120);
constexpr auto kReadyLimit = std::chrono::seconds(60);
constexpr auto kStopLimit = std::chrono::seconds(20);
constexpr auto kPollStep = std::chrono::milliseconds(20);
constexpr int kPortAttempts = 5;

// Signal 0 delivers nothing and only tests for the process; EPERM means that it exists under
// another user. The pid must be positive because kill() takes 0 and negative values as groups of
// processes.
bool ProcessAlive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

/// The first whole number in a file (a pid file), or 0.
pid_t PidInFile(const fs::path& file) {
  std::ifstream in(file);
  long pid = 0;
  // 0 stands for no usable pid: a missing file, text that is not a number, or a value outside 1 to
  // 4194304.
  if (!(in >> pid) || pid <= 0 || pid > 4194304) return 0;
  return static_cast<pid_t>(pid);
}

/// Whether every folder from the root down to `folder` may be entered by other users, so the
/// cluster's owner reaches a folder made there.
bool SearchableByOthers(const fs::path& folder) {
  fs::path at;
  for (const auto& part : fs::absolute(folder)) {
    // For /a/b this checks /, /a and /a/b in turn; one folder that lacks the execute bit for
    // others, or that stat() cannot reach, gives false.
    at /= part;
    struct stat st {};
    if (stat(at.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
  }
  return true;
}

/// The last `lines` lines of a text file.
std::string Tail(const fs::path& file, std::size_t lines) {
  std::ifstream in(file);
  std::deque<std::string> kept;
  for (std::string line; std::getline(in, line);) {
    kept.push_back(line);
    // Drops the oldest line as soon as there is one too many, so a long log is never held whole.
    // With a limit of 2, the lines a, b, c leave b, c.
    if (kept.size() > lines) kept.pop_front();
  }
  std::string out;
  for (const auto& line : kept) out += line + "\n";
  return out;
}

/// Starts `argv` with stdout and stderr going to `log`, under `uid`/`gid` when `drop` is set.
/// With `die_with_parent`, the child gets SIGQUIT (PostgreSQL's immediate shutdown) when the
/// calling thread ends. Returns the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& log, const fs::path& home, bool drop, uid_t uid,
            gid_t gid, bool die_with_parent) {
  // Everything the child needs is built before fork: after it only system calls run.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));  // NOLINT: execve's signature
  args.push_back(nullptr);
  const std::string home_env = "HOME=" + home.string();
  std::vector<char*> env = {const_cast<char*>("LC_ALL=C"), const_cast<char*>("LANG=C"),  // NOLINT: as above
                            const_cast<char*>("PATH=/usr/bin:/bin"),                     // NOLINT: as above
                            const_cast<char*>(home_env.c_str()), nullptr};               // NOLINT: as above
  const std::string log_path = log.string();
  // Lets the child notice that its parent ended between fork() and prctl(), in which case the
  // death signal would never come.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  // The parent leaves here, with the child's pid or with -1 when fork() failed; everything below
  // runs in the child.
  if (pid != 0) return pid;
  // Opened before the change of user, so the caller's rights decide, and in append mode, so a
  // second server attempt adds to the same file. O_CLOEXEC closes this descriptor at execve(),
  // while its two duplicates stay open.
  const int fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
  const int null_fd = open("/dev/null", O_RDONLY);
  if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
  // The groups go first and the user last: after setuid() the process would no longer have the
  // right to change its groups.
  if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
  // Set after the change of user, which clears it.
  if (die_with_parent && (prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || getppid() != parent)) _exit(126);
  if (chdir(home.c_str()) != 0) _exit(126);
  execve(args[0], args.data(), env.data());
  // Reached only when execve() failed. _exit() skips the exit handlers and stream buffers copied
  // from the parent, which must not run or be written a second time.
  _exit(127);
}

/// Waits for a child to end, at most `limit`: its exit code (-1 when a signal ended it), or
/// nothing when it still runs.
std::optional<int> WaitFor(pid_t pid, Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    // WNOHANG makes this a poll. The status is read before the deadline is checked, so a child
    // that ended during the last sleep still yields its exit code.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;  // not our child any more
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollStep);
  }
}

/// Ends a child that outlived its time limit.
void Kill(pid_t pid) {
  kill(pid, SIGKILL);
  // The blocking wait collects the killed child, so no zombie entry stays behind.
  waitpid(pid, nullptr, 0);
}

/// Removes folders of earlier clusters whose maker and server have both ended (a test that
/// crashed before its destructor ran).
void RemoveLeftovers(const fs::path& parent) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(parent, ec)) {
    if (!entry.is_directory(ec) || entry.path().filename().string().rfind(kFolderPrefix, 0) != 0) continue;
    // A folder without a readable owner.pid is kept, as its maker may be between creating the
    // folder and writing the file. A missing postmaster.pid gives 0, which counts as not running,
    // so a cluster that never got a server is removed once its maker is gone.
    const pid_t owner = PidInFile(entry.path() / "owner.pid");
    const pid_t server = PidInFile(entry.path() / "data" / "postmaster.pid");
    if (owner == 0 || ProcessAlive(owner) || ProcessAlive(server)) continue;
    fs::remove_all(entry.path(), ec);
  }
}

/// Lower-case letters, digits and '_', at most 63 (PostgreSQL's identifier length).
bool ValidDatabaseName(const std::string& name) {
  // AddDatabase() relies on this check, because the name goes into SQL and into URLs without
  // escaping.
  return !name.empty() && name.size() <= 63 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

fs::path PgThrowawayCluster::FindBinDir() {
  const auto usable = [](const fs::path& dir) {
    return access((dir / "initdb").c_str(), X_OK) == 0 && access((dir / "postgres").c_str(), X_OK) == 0;
  };
  // When set, the variable decides alone: an unusable folder gives an empty path, not a search
  // through the installed versions.
  if (const char* env = std::getenv("LANEWAR_PG_BINDIR"); env && *env) return usable(env) ? fs::path(env) : fs::path();
  fs::path best;
  long best_version = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    const std::string name = entry.path().filename().string();
    // Only names of one to four digits pass, which keeps std::stol in range; "9.6" is skipped for
    // its dot.
    if (name.empty() || name.size() > 4 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    const long version = std::stol(name);
    // Versions compare as numbers, so 15 beats 9, which text order would get wrong. A version
    // without both programs is passed over.
    if (version > best_version && usable(entry.path() / "bin")) {
      best_version = version;
      best = entry.path() / "bin";
    }
  }
  return best;
}

engine::Result<std::unique_ptr<PgThrowawayCluster>> PgThrowawayCluster::Start(const PgClusterOptions& options) {
  using R = engine::Result<std::unique_ptr<PgThrowawayCluster>>;
  if (!ValidDatabaseName(options.database))
    return R::Fail("database name \"" + options.database + "\" is not lower-case letters, digits and _");
  if (options.maxConnections < 10 || options.maxConnections > 10000) {
    return R::Fail("max connections must be from 10 to 10000, not " + std::to_string(options.maxConnections));
  }
  // If a step below fails, this pointer destroys the half-built cluster on return. The errors
  // quote log lines because the logs vanish with the folder.
  std::unique_ptr<PgThrowawayCluster> cluster(new PgThrowawayCluster());
  for (auto step : {&PgThrowawayCluster::Create, &PgThrowawayCluster::Launch}) {
    if (auto done = (cluster.get()->*step)(options); !done) return R::Fail(done.error());
  }
  return R::Ok(std::move(cluster));
}

engine::Result<bool> PgThrowawayCluster::Create(const PgClusterOptions& options) {
  using R = engine::Result<bool>;
  bin_dir_ = FindBinDir();
  if (bin_dir_.empty()) {
    return R::Fail(
        "no PostgreSQL server programs (initdb, postgres) under /usr/lib/postgresql/N/bin or "
        "$LANEWAR_PG_BINDIR: install postgresql-15 (scripts/install-deps)");
  }
  if (geteuid() == 0) {
    // initdb refuses root: the cluster belongs to the unprivileged user the server package made.
    const passwd* user = getpwnam("postgres");
    if (!user) return R::Fail("running as root, but there is no 'postgres' user to run the server as");
    drop_privileges_ = true;
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
  } else {
    uid_ = geteuid();
    gid_ = getegid();
  }
  fs::path parent = fs::temp_directory_path();
  // The server's user must be able to reach the data folder, which a temporary folder below a
  // root-only one would prevent.
  if (drop_privileges_ && !SearchableByOthers(parent)) parent = "/tmp";
  RemoveLeftovers(parent);
  std::string pattern = (parent / (std::string(kFolderPrefix) + "XXXXXX")).string();
  // mkdtemp() replaces the X's in place and opens the folder to its owner alone; afterwards the
  // pattern holds the real path.
  if (!mkdtemp(pattern.data())) return R::Fail("cannot make a temporary folder under " + parent.string());
  folder_ = pattern;
  // Written right after the folder is made, so RemoveLeftovers() in another test program finds a
  // living maker and keeps the folder.
  std::ofstream(folder_ / "owner.pid") << getpid() << "\n";
  if (drop_privileges_ && chown(folder_.c_str(), uid_, gid_) != 0) return R::Fail("cannot hand the folder over");
  database_ = options.database;
  // 16 random bytes become 32 hex digits, which need no escaping in a URL.
  password_ = engine::crypto::ToHex(engine::crypto::RandomBytes(16));
  const fs::path pwfile = folder_ / "pwfile";
  {
    std::ofstream out(pwfile);
    out << password_ << "\n";
  }
  chmod(pwfile.c_str(), 0600);
  // initdb reads this file as the server's user, whom mode 0600 would keep out without the change
  // of owner.
  if (drop_privileges_ && chown(pwfile.c_str(), uid_, gid_) != 0) return R::Fail("cannot hand the password file over");
  const std::vector<std::string> argv = {(bin_dir_ / "initdb").string(),
                                         "-D",
                                         (folder_ / "data").string(),
                                         "-U",
                                         kRole,
                                         "--pwfile=" + pwfile.string(),
                                         "--auth-local=scram-sha-256",
                                         "--auth-host=scram-sha-256",
                                         "-E",
                                         "UTF8",
                                         "--locale=C",
                                         "--no-sync",
                                         "--no-instructions"};
  const fs::path log = folder_ / "initdb.log";
  const pid_t pid = Spawn(argv, log, folder_, drop_privileges_, uid_, gid_, false);
  // A failed fork becomes -1 here, so an empty code means only a child that still runs, and Kill()
  // never receives a pid of -1.
  const std::optional<int> code = pid > 0 ? WaitFor(pid, kInitdbLimit) : std::optional<int>(-1);
  if (!code) Kill(pid);
  std::error_code ec;
  fs::remove(pwfile, ec);
  // An empty code also differs from 0, so the time-out counts as a failure. Spawn() itself uses
  // 126 when the child's set-up failed and 127 when the program could not be executed.
  if (code != 0) {
    const std::string how = code ? "exit " + std::to_string(*code) : "no end within the time limit";
    return R::Fail("initdb failed (" + how + "):\n" + Tail(log, 20));
  }
  return R::Ok(true);
}

engine::Result<bool> PgThrowawayCluster::Launch(const PgClusterOptions& options) {
  using R = engine::Result<bool>;
  const std::string fsync = options.fsync ? "on" : "off";
  std::string last_error;
  for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
    // Another process can take the port before the server binds it, hence the new port on each
    // attempt.
    port_ = FreeLoopbackPort();
    if (port_ == 0) return R::Fail("no free port on 127.0.0.1");
    const std::vector<std::string> argv = {
        (bin_dir_ / "postgres").string(),
        "-D",
        (folder_ / "data").string(),
        "-p",
        std::to_string(port_),
        "-c",
        "listen_addresses=127.0.0.1",
        "-c",
        "unix_socket_directories=" + folder_.string(),
        "-c",
        "unix_socket_permissions=0700",
        "-c",
        "max_connections=" + std::to_string(options.maxConnections),
        "-c",
        "fsync=" + fsync,
        "-c",
        std::string("synchronous_commit=") + (options.synchronousCommit ? "on" : "off"),
        "-c",
        "full_page_writes=" + fsync};
    // The last argument ties the server to the calling thread, not just to the process, so that
    // thread must live as long as the cluster is needed.
    server_pid_ = Spawn(argv, folder_ / "server.log", folder_, drop_privileges_, uid_, gid_, true);
    if (server_pid_ < 0) return R::Fail("cannot start the server process");
    auto ready = WaitUntilReady();
    if (ready) {
      // If this fails, the server keeps running until the destructor stops it.
      auto created = AddDatabase(database_);
      return created ? R::Ok(true) : R::Fail(created.error());
    }
    last_error = ready.error();
    // The data folder can serve only one server at a time, so this one must be gone before the
    // next attempt.
    StopServer();
    if (last_error.find("already in use") == std::string::npos) break;  // only a taken port is worth a retry
  }
  return R::Fail(last_error);
}

engine::Result<bool> PgThrowawayCluster::WaitUntilReady() {
  using R = engine::Result<bool>;
  const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=" + kRole +
                               " connect_timeout=2";
  const auto deadline = Clock::now() + kReadyLimit;
  while (Clock::now() < deadline) {
    int status = 0;
    // Looking at the child first reports an early end at once instead of after the full limit. The
    // wait has collected the process, so its pid is cleared to keep StopServer() from signalling
    // it.
    if (waitpid(server_pid_, &status, WNOHANG) == server_pid_) {
      server_pid_ = -1;
      return R::Fail("the server ended while starting:\n" + LogTail());
    }
    // PQping() needs no valid login, so the connection string carries no password; a server that
    // is still starting up does not count as OK.
    if (PQping(conninfo.c_str()) == PQPING_OK) return R::Ok(true);
    std::this_thread::sleep_for(kPollStep);
  }
  return R::Fail("the server did not accept connections within " + std::to_string(kReadyLimit.count()) + " s:\n" +
                 LogTail());
}

engine::Result<std::string> PgThrowawayCluster::AddDatabase(const std::string& name) const {
  using R = engine::Result<std::string>;
  if (!ValidDatabaseName(name))
    return R::Fail("database name \"" + name + "\" is not lower-case letters, digits and _");
  // CREATE DATABASE has to be sent from an existing database, and initdb makes "postgres" in each
  // cluster.
  PGconn* conn = PQconnectdb(UrlFor("postgres", true).c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // Copied before PQfinish() frees the message with the connection; that call is due even when
    // connecting failed.
    std::string error = PQerrorMessage(conn);
    PQfinish(conn);
    return R::Fail("cannot connect to the new cluster: " + error);
  }
  // The name was checked to be plain lower-case letters, digits and '_', so quoting it is enough.
  PGresult* result = PQexec(conn, ("CREATE DATABASE \"" + name + "\"").c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  // A name that is already taken ends up here: the server refuses the command and its message
  // becomes the error.
  std::string error = ok ? "" : PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
  return ok ? R::Ok(UrlFor(name, true)) : R::Fail("cannot create database " + name + ": " + error);
}

PgThrowawayCluster::~PgThrowawayCluster() {
  StopServer();
  std::error_code ec;
  // The path is still empty when Create() failed before it made the folder.
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

void PgThrowawayCluster::StopServer() {
  // Covers a server that never started, one that WaitUntilReady() already collected, and a second
  // call.
  if (server_pid_ <= 0) return;
  // SIGINT is the fast shutdown: open sessions are ended, nothing is waited for.
  kill(server_pid_, SIGINT);
  // An empty result means that the server outlived the limit of 20 s, and only then is it killed
  // outright.
  if (!WaitFor(server_pid_, kStopLimit)) Kill(server_pid_);
  server_pid_ = -1;
}

std::string PgThrowawayCluster::UrlFor(const std::string& database, bool with_password) const {
  return std::string("postgresql://") + kRole + (with_password ? ":" + password_ : "") +
         "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PgThrowawayCluster::Url() const { return UrlFor(database_, true); }

std::string PgThrowawayCluster::UrlForLog() const { return UrlFor(database_, false); }

std::string PgThrowawayCluster::LogTail() const { return Tail(folder_ / "server.log", 20); }

}  // namespace support
