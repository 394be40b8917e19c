#pragma once
// The SDK command line: global options, a table of commands matched by their leading words
// ("coin add N", "jwt decode TOKEN"), and the engine loop driven until a command's task is done.
// Command groups register themselves into the table, so new groups need no change here.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"

namespace zunbo {

/// The options that come before the command.
struct CliOptions {
  /// SDK API base URL; empty keeps the configured one.
  std::string server;
  /// Answer every request from the offline server.
  bool offline = false;
  std::string dataDir;
  std::string package;
  std::string saveKey;
  /// Log every line (response bodies included, with secrets masked).
  bool debug = false;
  /// Real seconds a command may take.
  double timeLimit = 30;
  /// Start a new local save when the key does not open the one there (it is kept aside).
  bool freshSave = false;
};

class ZunboCli {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;
  static constexpr int kUsage = 2;

  /// Drives the engine until `done` holds or `maxSeconds` pass; returns whether it held.
  using LoopRunner = std::function<bool(const std::function<bool()>& done, double maxSeconds)>;

  class Context;
  using Handler = std::function<int(Context&)>;

  struct Command {
    /// The words that name it, e.g. {"coin", "add"}.
    std::vector<std::string> words;
    /// Names of its arguments, e.g. {"N"}; the command takes exactly these.
    std::vector<std::string> params;
    std::string help;
    /// Sets up the SDK and logs in before the handler runs.
    bool needsLogin = false;
    /// Sets up the SDK (data folder, save key, plugin) without logging in.
    bool needsSdk = false;
    Handler run;
    /// Every argument is a whole number (checked before anything else runs).
    bool numericArgs = false;
    /// Runs even when the key does not open the local save (the others then refuse to run).
    bool opensAnySave = false;
    /// The last argument may be left out.
    bool lastParamOptional = false;
  };

  /// What a handler gets: its arguments, the output streams and the engine loop.
  class Context {
   public:
    Context(ZunboCli& cli, const CliOptions& options, std::vector<std::string> args, std::ostream& out,
            std::ostream& err)
        : cli_(cli), options_(options), args_(std::move(args)), out_(out), err_(err) {}
    [[nodiscard]] const CliOptions& options() const { return options_; }
    [[nodiscard]] const std::vector<std::string>& args() const { return args_; }
    [[nodiscard]] std::ostream& out() { return out_; }
    [[nodiscard]] std::ostream& err() { return err_; }
    /// Runs the loop until the task is done; nothing (after a message) when the time limit passed.
    template <class T>
    std::optional<T> Await(engine::Task<T>& task) {
      if (!cli_.RunUntil([&task] { return task.IsDone(); }, options_.timeLimit)) {
        err_ << "zunbo: the operation did not finish within " << options_.timeLimit << " s\n";
        return std::nullopt;
      }
      return task.Result();
    }
    template <class T>
    std::optional<T> Await(engine::Task<T>&& task) {
      return Await(task);
    }
    /// Runs the loop until `done` holds or the time limit passes; returns whether it held.
    bool RunUntil(const std::function<bool()>& done) { return cli_.RunUntil(done, options_.timeLimit); }
    /// The argument parsed as a whole decimal int (commands with numericArgs have it checked).
    [[nodiscard]] int IntArg(std::size_t index) const;
    /// The text parsed as a whole decimal int; nothing otherwise.
    [[nodiscard]] static std::optional<int> ParseInt(const std::string& text);

   private:
    ZunboCli& cli_;
    const CliOptions& options_;
    std::vector<std::string> args_;
    std::ostream& out_;
    std::ostream& err_;
  };

  /// Adds a command; a later one with the same words replaces the earlier.
  void Add(Command command);
  /// Runs the command line (without the program name); returns the exit status.
  int Run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);
  /// Replaces the loop driver (tests use the headless driver); by default the real clock drives it.
  void SetLoopRunner(LoopRunner runner) { loop_ = std::move(runner); }
  /// The usage text with every command.
  [[nodiscard]] std::string Help() const;
  /// Drives the loop until `done` holds; false when `maxSeconds` passed first.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);

 private:
  /// The command whose words start `words` (the longest match); null when none does.
  [[nodiscard]] const Command* Find(const std::vector<std::string>& words, std::size_t& used) const;
  /// Data folder, identity, save key, configuration, plugin; the exit status of a bad setting
  /// (or of a local save the key does not open), kOk when all is set.
  int PrepareSdk(const CliOptions& options, const Command& command, std::ostream& err);
  /// Logs in within the time limit; kOk, or kFailed after saying why.
  int LogIn(const CliOptions& options, std::ostream& out, std::ostream& err);

  std::vector<Command> commands_;
  LoopRunner loop_;
};

}  // namespace zunbo
