/*
 * Takes one command line from its arguments to an exit status. Run parses the options, finds the
 * command and checks its arguments, then prepares the SDK and logs in as far as the command's
 * flags ask, runs the command and writes the pending local save. Waiting for asynchronous work
 * goes through RunUntil, which turns the main loop on the real clock unless a loop_ function is
 * installed. A step that fails before the command starts ends the run with its own status.
 */
#include "sdk/cli/zunbo_cli.h"

#include <chrono>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/cli/arg_parser.h"
#include "engine/io/data_dir.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "engine/net/web_request.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/zunbo_core.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

/// Longest time an operation may be given (a day).
constexpr double kMaxTimeLimit = 86400;

/// The global options, writing into `options`.
engine::ArgParser OptionTable(CliOptions& options, bool& help) {
  // The parser writes into the referenced options and flag, so both have to outlive it.
  engine::ArgParser parser("zunbo");
  parser.Text("--server", "URL", "SDK API base URL (e.g. http://127.0.0.1:8080)", options.server)
      .Text("--data-dir", "DIR", "data folder holding the preferences and the local save", options.dataDir)
      .Text("--package", "ID", "package identifier sent with the login", options.package)
      .Text("--save-key", "KEY", "16-character key of the local save", options.saveKey)
      .Flag("--offline", "answer every request from the offline server (kept in the local save)", options.offline)
      .Flag("--fresh-save", "start a new local save when the key does not open the one there (it is kept aside)",
            options.freshSave)
      .Flag("--debug", "log every line, response bodies included (tokens masked)", options.debug)
      .Real("--timeout", "SECONDS", "longest time an operation may take, 0.001 to 86400 (default 30)",
            options.timeLimit, 0.001, kMaxTimeLimit)
      .Flag("--help", "this text", help);
  return parser;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

/// The command's words and parameters, an optional last one in brackets.
std::string Usage(const ZunboCli::Command& command) {
  std::string usage = Join(command.words);
  for (std::size_t i = 0; i < command.params.size(); ++i) {
    // Only the last position can be in brackets: this gives "save restore [NAME]" for the optional
    // case and "coin add N" otherwise.
    const bool optional = command.lastParamOptional && i + 1 == command.params.size();
    usage += optional ? " [" + command.params[i] + "]" : " " + command.params[i];
  }
  return usage;
}

/// Drives the loop on the real clock, waiting on the network instead of spinning.
bool RunOnRealClock(const std::function<bool()>& done, double maxSeconds) {
  // Static because Time is given its address and goes on using it after this function returns.
  static engine::RealClock clock;
  if (engine::Time::CurrentClock() != &clock) engine::Time::UseClock(&clock);
  // Measured on the steady clock, so a change of the system time neither shortens nor stretches
  // the limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  // The condition is tested before the deadline, so work that finished in the last tick still
  // counts as done.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    engine::MainLoop::Tick();
    // While requests are in flight the pause is left to the transfers, with 0.010 s given;
    // otherwise a 1 ms sleep keeps the loop from using a whole core.
    if (engine::WebRequest::InFlight() > 0) engine::MainLoop::WaitOnTransfers(0.010);
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Copies error lines to the command's error stream while it runs (unless everything is echoed).
class ErrorEcho {
 public:
  ErrorEcho(std::ostream& err, bool debug) : debug_(debug) {
    engine::Log::SetEchoToStderr(debug);
    // In debug mode the log already echoes to stderr, so a sink as well could show each error
    // twice.
    if (!debug) {
      // The sink keeps a reference to err, so it must be gone before that stream is; the
      // destructor removes it.
      sink_ = engine::Log::AddSink([&err](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) err << "error: " << line.text << "\n";
      });
    }
  }
  ~ErrorEcho() {
    if (!debug_) engine::Log::RemoveSink(sink_);
  }
  // A copy would hold the same sink number and remove it a second time.
  ErrorEcho(const ErrorEcho&) = delete;
  ErrorEcho& operator=(const ErrorEcho&) = delete;

 private:
  bool debug_;
  int sink_ = -1;
};

// Whether every argument is a whole number in int range; names the first that is not.
bool AllWholeNumbers(const std::vector<std::string>& args, std::ostream& err) {
  for (const auto& arg : args) {
    if (ZunboCli::Context::ParseInt(arg)) continue;
    // Only shapes the message: "3000000000" is all digits, so the allowed range is added, while
    // "12a" and a lone "-" are just called no whole number.
    const bool digits = !arg.empty() && arg != "-" &&
                        arg.find_first_not_of("0123456789", arg[0] == '-' ? 1 : 0) == std::string::npos;
    err << "zunbo: \"" << arg << "\" is not a whole number" << (digits ? " from -2147483648 to 2147483647" : "")
        << "\n";
    return false;
  }
  return true;
}

}  // namespace

std::optional<int> ZunboCli::Context::ParseInt(const std::string& text) {
  return engine::ArgParser::ToInteger<int>(text);
}

// A missing index makes at() throw, which Run catches and reports as a failure. Text that is no
// int gives 0, so a command taking numbers sets numericArgs to have such text refused beforehand.
int ZunboCli::Context::IntArg(std::size_t index) const { return ParseInt(args_.at(index)).value_or(0); }

void ZunboCli::Add(Command command) {
  for (auto& existing : commands_) {
    if (existing.words == command.words) {
      // Replacing in place keeps the command's position in the help and keeps the words unique in
      // the table.
      existing = std::move(command);
      return;
    }
  }
  commands_.push_back(std::move(command));
}

// The longest match wins: if both "save" and "save restore" were registered, the words save
// restore x would pick the second with used = 2 and leave x as an argument. The result points into
// commands_, so it must not be kept across an Add.
const ZunboCli::Command* ZunboCli::Find(const std::vector<std::string>& words, std::size_t& used) const {
  const Command* best = nullptr;
  for (const auto& command : commands_) {
    // Must come before std::equal, which is given no end for the second range and would read past
    // a shorter list of words.
    if (command.words.size() > words.size()) continue;
    if (!std::equal(command.words.begin(), command.words.end(), words.begin())) continue;
    if (!best || command.words.size() > best->words.size()) best = &command;
  }
  used = best ? best->words.size() : 0;
  return best;
}

std::string ZunboCli::Help() const {
  std::ostringstream text;
  text << "usage: zunbo [--server URL | --offline] [--data-dir DIR] [--package ID] [--save-key KEY] [--debug]\n"
          "             [--timeout SECONDS] [--fresh-save] COMMAND [ARGS]\n\n"
          "Runs one Zunbo SDK operation against a server or the offline server and prints its result.\n"
          "Exit status: 0 the operation succeeded, 1 it failed, 2 usage error.\n\nOptions:\n";
  // These only satisfy the option table, which is built here for its help text; their values are
  // not read.
  CliOptions scratch;
  bool help = false;
  text << OptionTable(scratch, help).Help(0) << "\nCommands:\n";
  for (const auto& command : commands_) {
    text << "  " << Usage(command) << "\n      " << command.help << (command.needsLogin ? " (logs in first)" : "")
         << "\n";
  }
  return text.str();
}

bool ZunboCli::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  return loop_ ? loop_(done, maxSeconds) : RunOnRealClock(done, maxSeconds);
}

int ZunboCli::PrepareSdk(const CliOptions& options, const Command& command, std::ostream& err) {
  // Folder and key are settled before LoadError is asked below, so that it judges the chosen save
  // with the chosen key.
  if (!options.dataDir.empty()) engine::DataDir::Set(options.dataDir);
  if (!options.package.empty()) AppIdentity::SetPackageId(options.package);
  if (!options.saveKey.empty()) {
    if (const auto set = DataSave::SetKey(options.saveKey); !set) {
      err << "zunbo: --save-key: " << set.error() << "\n";
      return kUsage;
    }
  } else if (const auto key = DataSave::CheckKey(); !key) {
    err << "zunbo: " << key.error() << "\n";
    return kUsage;
  }
  // A new save over one the key does not open would destroy the player's progress.
  if (!command.opensAnySave && !options.freshSave && !DataSave::LoadError().empty()) {
    err << "zunbo: the save key does not open the local save in " << engine::DataDir::Get().string() << " ("
        << DataSave::LoadError() << "); nothing was changed. Give the key it was made with (--save-key), or "
        << "--fresh-save to start a new save (the old one is kept aside; \"zunbo save restore\" lists kept copies)\n";
    return kFailed;
  }
  ZunboConfig& config = ZunboConfig::Instance();
  // Both modes are set before the SDK objects are created, so code that runs during their creation
  // already sees them.
  config.isFakeServer = options.offline;
  config.isDebugMode = options.debug;
  ZunboCore::CreatePlugin();
  // Created directly, since no start-up hook is installed here; a second component would only be
  // destroyed again by its own Awake.
  if (!ZunboFireBaseInit::Instance()) ZunboFireBaseInit::Create();
  if (!options.server.empty()) ZunboHttpSupport::EnsureInstance().domain = options.server;
  return kOk;
}

int ZunboCli::LogIn(const CliOptions& options, std::ostream& out, std::ostream& err) {
  auto login = ZunboSupport::LoginAsync();
  if (!RunUntil([&login] { return login.IsDone(); }, options.timeLimit)) {
    err << "zunbo: the login did not finish within " << options.timeLimit << " s\n";
    return kFailed;
  }
  if (login.IsFaulted()) {
    try {
      // Result rethrows what the task failed with, which is the way to its message.
      login.Result();
    } catch (const std::exception& e) {
      err << "zunbo: the login failed: " << e.what() << "\n";
    }
    return kFailed;
  }
  const ZunboResultRequest result = login.Result();
  if (!result.isSuccess) {
    // A login that was answered with a refusal prints its record to out, whereas a timeout or an
    // exception goes to err.
    out << "login: " << result.ToString() << "\n";
    return kFailed;
  }
  return kOk;
}

int ZunboCli::Run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  CliOptions options;
  bool help = false;
  const auto parsed = OptionTable(options, help).Parse(argv, true);
  if (!parsed) {
    err << "zunbo: " << parsed.error() << "\n";
    return kUsage;
  }
  // Answered before the conflict and command checks, so --help works without a command.
  if (help) {
    out << Help();
    return kOk;
  }
  if (!options.server.empty() && options.offline) {
    err << "zunbo: --server and --offline exclude each other\n";
    return kUsage;
  }
  const std::vector<std::string>& rest = parsed.value();
  std::size_t used = 0;
  const Command* command = Find(rest, used);
  if (!command) {
    err << (rest.empty() ? "zunbo: no command given\n" : "zunbo: unknown command \"" + Join(rest) + "\"\n") << Help();
    return kUsage;
  }
  std::vector<std::string> args(rest.begin() + static_cast<std::ptrdiff_t>(used), rest.end());
  // Exactly one argument may be missing: "save restore" declares one, so 0 + 1 == 1 passes, one
  // argument passes as well, and two are refused.
  const bool leftOut = command->lastParamOptional && args.size() + 1 == command->params.size();
  if (args.size() != command->params.size() && !leftOut) {
    const std::string usage = Usage(*command);
    err << "zunbo: usage: zunbo " << usage << "\n";
    return kUsage;
  }
  if (command->numericArgs && !AllWholeNumbers(args, err)) return kUsage;

  // Made before the SDK is prepared, so errors logged during preparation and login also reach err.
  ErrorEcho echo(err, options.debug);
  // A login needs a prepared SDK, so needsLogin alone is enough to get it.
  if (command->needsSdk || command->needsLogin) {
    if (const int status = PrepareSdk(options, *command, err); status != kOk) return status;
  }
  if (command->needsLogin) {
    if (const int status = LogIn(options, out, err); status != kOk) return status;
  }
  Context context(*this, options, std::move(args), out, err);
  // Keeps this value when the command throws, so an exception ends as a failure after the save has
  // been written.
  int status = kFailed;
  try {
    status = command->run(context);
  } catch (const std::exception& e) {
    err << "zunbo: " << e.what() << "\n";
  }
  // The command is done only once the local save holds what it changed.
  if (const auto written = DataSave::FlushPending(); !written.ok()) {
    err << "zunbo: the local save could not be written: " << written.error() << "\n";
    return kFailed;
  }
  return status;
}

}  // namespace zunbo
