#pragma once
// A balance sweep: the same set-up played once per seed, each seed in a worker process of its
// own (every run owns the engine's process-wide state), a few workers at a time.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace game {

/// What one seed's worker process came to.
struct SweepRun {
  std::uint64_t seed = 0;
  /// Whether the worker process was started at all.
  bool started = false;
  /// The exit code of a worker that exited; -1 when it did not.
  int exitCode = -1;
  /// The signal that ended a worker that crashed; 0 when it exited.
  int signal = 0;
  std::string out;  ///< what the worker printed (battle lines)
  std::string err;  ///< what the worker reported

  /// Exited with 0.
  [[nodiscard]] bool Ok() const { return started && signal == 0 && exitCode == 0; }
  /// Why the run failed, e.g. "exit 1: the game did not boot" or "killed by signal 11 (...)".
  [[nodiscard]] std::string Failure() const;
};

/// Runs one worker per seed from `first` to `last` in forked processes, at most `jobs` at once,
/// collecting each one's output; the outcome does not depend on `jobs` or on which finishes first.
class SimSweep {
 public:
  /// The body of a worker process: plays the seed, printing to `out` and `err`; yields its exit
  /// code.
  using Worker = std::function<int(std::uint64_t seed, std::ostream& out, std::ostream& err)>;

  SimSweep(std::uint64_t first, std::uint64_t last, int jobs) : _first(first), _last(last), _jobs(jobs) {}

  /// Runs the worker for every seed; the runs in seed order.
  [[nodiscard]] std::vector<SweepRun> Run(const Worker& worker) const;

  /// Prints the summary of the runs to `out` (text, or one JSON object with `json`) and every
  /// failed run with its seed to `err`; yields 0 when every run succeeded, else 1.
  int Report(const std::vector<SweepRun>& runs, bool json, std::ostream& out, std::ostream& err) const;

  /// A worker's command line: the sweep's arguments without "--seeds", "--jobs" (either with
  /// its value after it or joined by "="), "--json" and a closing "--", then "--seed SEED --json".
  [[nodiscard]] static std::vector<std::string> WorkerArgs(const std::vector<std::string>& args, std::uint64_t seed);

 private:
  std::uint64_t _first;
  std::uint64_t _last;
  int _jobs;
};

}  // namespace game
