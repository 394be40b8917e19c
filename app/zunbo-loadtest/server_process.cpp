/*
 * Launches the server binary by fork and execve and polls it until it is usable. Start picks a
 * port, Spawn makes the child, and a loop then alternates between checking for an early exit and
 * asking Healthy. From the fork on, the ServerProcess object owns the child, so leaving Start by a
 * failure path also runs the destructor, which stops and reaps it. Tail supplies the log's end for
 * error texts.
 */
#include "server_process.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <thread>
#include <vector>

#include "support/free_port.h"

extern char** environ;

namespace loadtest {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReadyLimit = std::chrono::seconds(30);
constexpr auto kStopLimit = std::chrono::seconds(15);
constexpr auto kPollStep = std::chrono::milliseconds(20);
// A port found free can be taken by another process before the child binds it, hence more than one
// try.
constexpr int kPortAttempts = 3;

std::string Tail(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::deque<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    if (lines.size() > 15) lines.pop_front();
  }
  std::string out;
  for (const auto& line : lines) out += "  " + line + "\n";
  return out;
}

/// Whether the health page answers 200.
bool Healthy(int port) {
  CURL* easy = curl_easy_init();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/health";
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Bypasses any proxy set in the environment, which could not reach this loopback port.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 1000L);
  // Discards the body. Returning the full size matters, since curl takes a smaller count as a
  // write error.
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
  long status = 0;
  if (curl_easy_perform(easy) == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(easy);
  return status == 200;
}

/// Waits at most `limit` for the child to end; true when it did.
bool Reaped(pid_t pid, Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const pid_t done = waitpid(pid, nullptr, WNOHANG);
    // An error other than an interrupted call, such as no such child, also counts as ended,
    // because there is nothing left to wait for.
    if (done == pid || (done < 0 && errno != EINTR)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log) {
  // The pointer arrays are built before the fork because allocating in the child could deadlock on
  // a lock another thread held.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));  // NOLINT: execve's signature
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));  // NOLINT: as above
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Only system calls from here to execve.
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // dup2 clears close-on-exec on the copies, so output survives execve while the original
  // descriptor closes.
  if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
  // The parent may have died before prctl took effect, and then no signal would come; a changed
  // parent id reveals that.
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(126);
  execve(args[0], args.data(), envp.data());
  _exit(127);
}

}  // namespace

engine::Result<std::unique_ptr<ServerProcess>> ServerProcess::Start(const std::filesystem::path& binary,
                                                                    const std::string& database,
                                                                    const std::string& password,
                                                                    const std::filesystem::path& log) {
  using R = engine::Result<std::unique_ptr<ServerProcess>>;
  if (access(binary.c_str(), X_OK) != 0) return R::Fail("no dev server program at " + binary.string());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).rfind("PGPASSWORD=", 0) != 0) env.emplace_back(*e);
  }
  if (!password.empty()) env.push_back("PGPASSWORD=" + password);
  std::string failure;
  for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
    const int port = support::FreeLoopbackPort();
    if (port == 0) return R::Fail("no free port on 127.0.0.1");
    const pid_t pid = Spawn({binary.string(), "--listen", "127.0.0.1:" + std::to_string(port), "--db", database}, env,
                            log.string());
    if (pid < 0) return R::Fail("cannot start " + binary.string());
    std::unique_ptr<ServerProcess> server(new ServerProcess(pid, port));
    for (const auto deadline = Clock::now() + kReadyLimit; Clock::now() < deadline;) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        // The child is already reaped, so its id may be reused; -1 keeps the destructor from
        // signalling a stranger.
        server->pid_ = -1;
        break;
      }
      if (Healthy(port)) return R::Ok(std::move(server));
      std::this_thread::sleep_for(kPollStep);
    }
    failure = server->pid_ < 0 ? "the dev server ended while starting:\n" + Tail(log)
                               : "the dev server did not answer within 30 s:\n" + Tail(log);
    if (failure.find("ddress already in use") == std::string::npos) break;  // only a taken port is worth a retry
  }
  return R::Fail(failure);
}

ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!Reaped(pid_, kStopLimit)) {
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, so this wait needs no limit; it also clears the zombie.
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace loadtest
