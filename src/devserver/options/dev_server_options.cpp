/*
 * Turns the command line into a DevServerOptions. A first argument of "admin" selects the admin
 * option table, anything else the server table; each table binds option names to the fields they
 * fill. Help() builds the same two tables, so the help text and the accepted options cannot drift
 * apart.
 */
#include "devserver/options/dev_server_options.h"

#include "engine/cli/arg_parser.h"
#include "engine/io/data_dir.h"

namespace devserver {
namespace {

constexpr const char* kIntro = R"(usage: zunbo-devserver [options]
       zunbo-devserver admin [--db ADDRESS] [--package ID] COMMAND ARGS...
Serves the Zunbo SDK's REST endpoints on a real store, for the game and the zunbo command line.

)";

constexpr const char* kAdminHelp = R"(
admin commands (they act on running servers of the same database too):
  grant-money DEVICE N        adds N gems (negative: takes them, never below 0)
  set-cooldown DEVICE KEY S   the cooldown KEY of the device's account ends in S seconds
  fail-next METHOD PATH STATUS  the next METHOD request to PATH answers STATUS (300-599)
  latency MS                  every request waits MS milliseconds (0 to 60000; 0 turns it off)
  accounts                    lists the accounts with money, level and wins
A DEVICE with accounts in several packages needs --package. Exit 0 done, 1 refused, 2 bad usage.
)";

// Shared by both refusals in ParseListen(), so a bad host and a bad port read the same.
constexpr const char* kListenNeed = "HOST:PORT with a port from 1 to 65535";

// The table writes into `o` and `listen` while parsing, so both must outlive the parser. The
// address goes to a text of its own because it still has to be split into host and port.
engine::ArgParser ServerTable(DevServerOptions& o, std::string& listen) {
  engine::ArgParser parser("zunbo-devserver");
  parser.Text("--listen", "HOST:PORT", "address to serve on (default 127.0.0.1:8080)", listen)
      .Text("--db", "ADDRESS",
            "sqlite:FILE, sqlite::memory: or postgresql://... (default: sqlite: in the\n"
            "data folder, zunbo-devserver.sqlite)",
            o.db)
      .Text("--secret", "S", "HMAC key of the tokens (default: a random key generated once and kept\nin the database)",
            o.secret)
      .Integer("--token-lifetime", "SECONDS", "seconds a token stays valid, 1 to 31622400 (default 3600)",
               o.tokenLifetime, std::int64_t{1}, DevServerOptions::kMaxTokenLifetime)
      .Text("--shop", "FILE.json", "shop items in the SDK's member names (default: three gem packs)", o.shopFile)
      .Integer("--reward-delay", "SECONDS", "seconds until a rewarded video is confirmed, 0 to 3600 (default 2)",
               o.rewardDelay, 0, DevServerOptions::kMaxDelay)
      .Integer("--purchase-delay", "SECONDS", "seconds a new purchase answers PENDING, 0 to 3600 (default 4)",
               o.purchaseDelay, 0, DevServerOptions::kMaxDelay)
      .Flag("--help", "prints this help", o.help)
      .Alias("-h");
  return parser;
}

// Knows only the options an admin run takes; the command and its arguments come back from Parse()
// as operands.
engine::ArgParser AdminTable(DevServerOptions& o) {
  engine::ArgParser parser("zunbo-devserver admin");
  parser.Text("--db", "ADDRESS", "the database of the servers to act on (default as the server's)", o.db)
      .Text("--package", "ID", "the package of the device's account, when it has several", o.package)
      .Flag("--help", "prints this help", o.help)
      .Alias("-h");
  return parser;
}

}  // namespace

engine::Result<std::pair<std::string, int>> DevServerOptions::ParseListen(const std::string& value) {
  using Out = engine::Result<std::pair<std::string, int>>;
  // The last colon splits, so a host may contain colons itself: "[::1]:8080" gives "[::1]" and
  // 8080.
  const auto colon = value.rfind(':');
  // A colon in first place means an empty host, which is refused like a missing colon.
  if (colon == std::string::npos || colon == 0)
    return Out::Fail(engine::ArgParser::Refusal("--listen", kListenNeed, value));
  const auto port = engine::ArgParser::ToInteger<int>(std::string_view(value).substr(colon + 1));
  // 0 is refused here although HttpListener::Start() would take it as "any free port".
  if (!port || *port < 1 || *port > 65535) return Out::Fail(engine::ArgParser::Refusal("--listen", kListenNeed, value));
  return Out::Ok({value.substr(0, colon), *port});
}

engine::Result<DevServerOptions> DevServerOptions::Parse(const std::vector<std::string>& args) {
  using Out = engine::Result<DevServerOptions>;
  DevServerOptions options;
  // Recognised only as the very first argument; after an option, the word goes to the server table
  // like any other.
  if (!args.empty() && args.front() == "admin") {
    options.admin = true;
    engine::ArgParser parser = AdminTable(options);
    // Skips the word "admin" itself, so the operands begin with the command, as in {"grant-money",
    // "DEVICE", "N"}.
    auto operands = parser.Parse(std::vector<std::string>(args.begin() + 1, args.end()), true);
    if (!operands) return Out::Fail(operands.error());
    options.command = std::move(operands.value());
    // With --help a missing command is no error, so the caller still gets to see the help flag.
    if (options.command.empty() && !options.help)
      return Out::Fail("admin needs a command (see \"zunbo-devserver --help\")");
    return Out::Ok(std::move(options));
  }
  std::string listen;
  engine::ArgParser parser = ServerTable(options, listen);
  if (auto parsed = parser.Parse(args); !parsed) return Out::Fail(parsed.error());
  // Without --listen the text stays empty and the default host and port remain.
  if (!listen.empty()) {
    auto address = ParseListen(listen);
    if (!address) return Out::Fail(address.error());
    // Set only once the whole address has passed.
    options.host = address.value().first;
    options.port = address.value().second;
  }
  return Out::Ok(std::move(options));
}

// Nothing is parsed here: `scratch` and `listen` exist only because the tables need something to
// bind to.
std::string DevServerOptions::Help() {
  DevServerOptions scratch;
  std::string listen;
  return kIntro + ServerTable(scratch, listen).Help(26) + "\nadmin options:\n" + AdminTable(scratch).Help(26) +
         kAdminHelp;
}

// Parse() does not fill this in: without --db the field stays empty, and the caller has to ask for
// the default.
std::string DevServerOptions::DefaultDatabase() {
  return "sqlite:" + (engine::DataDir::Get() / "zunbo-devserver.sqlite").string();
}

}  // namespace devserver
