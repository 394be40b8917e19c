#include "game/sim/sim_sweep.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sstream>

#include "game/sim/sweep_summary.h"

namespace game {
namespace {

/// A running worker process and the read ends of its output pipes (-1 once at their end).
struct Child {
  pid_t pid = -1;
  int fds[2] = {-1, -1};  // out, err
  std::size_t index = 0;
};

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += std::size_t(n);
  }
}

/// In the forked child: runs the worker, hands its output to the parent and ends the process
/// without running the parent's exit handlers.
[[noreturn]] void RunChild(const SimSweep::Worker& worker, std::uint64_t seed, int outFd, int errFd) {
  // Stray writes to the standard streams go to the parent as well, not to its terminal.
  dup2(outFd, STDOUT_FILENO);
  dup2(errFd, STDERR_FILENO);
  std::ostringstream out;
  std::ostringstream err;
  int code = 1;
  try {
    code = worker(seed, out, err);
  } catch (const std::exception& error) {
    err << "lanewar-sim: " << error.what() << "\n";
  } catch (...) {
    err << "lanewar-sim: unknown failure\n";
  }
  std::fflush(nullptr);
  WriteAll(STDOUT_FILENO, out.str());
  WriteAll(STDERR_FILENO, err.str());
  _exit(code >= 0 && code <= 255 ? code : 1);
}

/// Starts the worker of `run`; false (with the reason in the run) when no process could be made.
bool Start(const SimSweep::Worker& worker, SweepRun& run, Child& started) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    run.err = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    run.err = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return false;
  }
  std::fflush(nullptr);  // the child must not print what the parent has buffered
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    close(err[0]);
    RunChild(worker, run.seed, out[1], err[1]);
  }
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    run.err = std::string("cannot start a worker process: ") + std::strerror(errno);
    close(out[0]);
    close(err[0]);
    return false;
  }
  run.started = true;
  started.pid = pid;
  started.fds[0] = out[0];
  started.fds[1] = err[0];
  return true;
}

/// Reads what is there from the worker's pipe `which`; closes it at its end.
void Drain(Child& worker, int which, SweepRun& run) {
  char buffer[65536];
  const ssize_t n = read(worker.fds[which], buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    close(worker.fds[which]);
    worker.fds[which] = -1;
    return;
  }
  (which == 0 ? run.out : run.err).append(buffer, std::size_t(n));
}

/// Waits for the worker's process, which has closed its output, and records how it ended.
void Reap(const Child& worker, SweepRun& run) {
  int status = 0;
  pid_t done = -1;
  do {
    done = waitpid(worker.pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) {
    run.err += std::string("cannot wait for the worker: ") + std::strerror(errno);
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
}

}  // namespace

std::string SweepRun::Failure() const {
  std::string reason;
  if (!started) {
    reason = "not started";
  } else if (signal != 0) {
    reason = "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  } else {
    reason = "exit " + std::to_string(exitCode);
  }
  // The worker's last words name what went wrong.
  std::string text = err;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (const auto newline = text.rfind('\n'); newline != std::string::npos) text = text.substr(newline + 1);
  return text.empty() ? reason : reason + ": " + text;
}

std::vector<SweepRun> SimSweep::Run(const Worker& worker) const {
  std::vector<SweepRun> runs;
  for (std::uint64_t seed = _first;; ++seed) {
    runs.emplace_back().seed = seed;
    if (seed == _last) break;
  }
  std::vector<Child> live;
  std::size_t next = 0;
  while (next < runs.size() || !live.empty()) {
    while (next < runs.size() && live.size() < std::size_t(_jobs)) {
      Child started;
      started.index = next;
      if (Start(worker, runs[next], started)) live.push_back(started);
      ++next;
    }
    if (live.empty()) continue;
    std::vector<pollfd> polls;
    for (const auto& running : live) {
      for (int fd : running.fds) {
        if (fd >= 0) polls.push_back({fd, POLLIN, 0});
      }
    }
    if (poll(polls.data(), polls.size(), -1) < 0) continue;  // interrupted: wait again
    std::size_t at = 0;
    for (auto& running : live) {
      for (int which = 0; which < 2; ++which) {
        if (running.fds[which] < 0) continue;
        if (polls[at++].revents != 0) Drain(running, which, runs[running.index]);
      }
    }
    std::erase_if(live, [&](const Child& running) {
      if (running.fds[0] >= 0 || running.fds[1] >= 0) return false;
      Reap(running, runs[running.index]);
      return true;
    });
  }
  return runs;
}

int SimSweep::Report(const std::vector<SweepRun>& runs, bool json, std::ostream& out, std::ostream& err) const {
  SweepSummary summary(_first, _last);
  int code = 0;
  for (const SweepRun& run : runs) {
    std::string failure;
    if (!run.Ok()) {
      failure = run.Failure();
    } else if (auto added = summary.AddRun(run.out); !added) {
      failure = "unreadable output: " + added.error();
    }
    if (failure.empty()) continue;
    summary.AddFailure(run.seed);
    err << "lanewar-sim: seed " << run.seed << ": " << failure << "\n";
    code = 1;
  }
  out << (json ? summary.ToJson() + "\n" : summary.ToText());
  out.flush();
  return code;
}

std::vector<std::string> SimSweep::WorkerArgs(const std::vector<std::string>& args, std::uint64_t seed) {
  std::vector<std::string> worker;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--seeds" || arg == "--jobs") {
      ++i;  // and its value
    } else if (arg != "--json" && arg != "--" && arg.rfind("--seeds=", 0) != 0 && arg.rfind("--jobs=", 0) != 0) {
      worker.push_back(arg);
    }
  }
  worker.insert(worker.end(), {"--seed", std::to_string(seed), "--json"});
  return worker;
}

}  // namespace game
