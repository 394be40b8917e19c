/*
 * Turns the words of an admin command line into calls on the account store and reports the outcome
 * as text plus an exit status. Run looks the first word up in a table and hands the rest, with the
 * store, clock and streams, to one handler as a Call. A handler checks its operands before it
 * touches the store, so a malformed command ends with kUsage even when the device is unknown too.
 * The commands on one device then resolve it to a single account, and a failure there ends with
 * kRefused. Results go to `out`, complaints to `err`.
 */
#include "devserver/admin/admin_commands.h"

#include <functional>
#include <iomanip>
#include <map>
#include <optional>

#include "engine/cli/arg_parser.h"

namespace devserver {
namespace {

constexpr const char* kProgram = "zunbo-devserver admin: ";

// Everything a handler needs for one run. The members are references, so a Call must not outlive
// the Run that built it.
struct Call {
  const std::vector<std::string>& operands;
  const std::string& package;
  AccountStore& store;
  std::int64_t now;
  std::ostream& out;
  std::ostream& err;

  // Writes the complaint and returns the exit status in one step, so a handler can leave with
  // `return call.Usage(...)`.
  int Usage(const std::string& what) const {
    err << kProgram << what << "\n";
    return AdminCommands::kUsage;
  }
  // Like Usage, but for a well-formed command that cannot be carried out; scripts can tell the two
  // apart by the status.
  int Refuse(const std::string& what) const {
    err << kProgram << what << "\n";
    return AdminCommands::kRefused;
  }
  /// The one account of a device (in --package when given); an error text otherwise.
  std::optional<AccountRecord> AccountOf(const std::string& device, std::string& error) const {
    // Collects the matches instead of stopping at the first, because the count decides: a device
    // with accounts in two packages is an error without --package, and naming one of the packages
    // narrows it to one match.
    std::vector<AccountRecord> found;
    for (AccountRecord& account : store.FindAccountsByDevice(device)) {
      if (package.empty() || account.gamePackageId == package) found.push_back(std::move(account));
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
      error = "no account of device \"" + device + "\"" + (package.empty() ? "" : " in package \"" + package + "\"");
    } else {
      error = "device \"" + device + "\" has accounts in " + std::to_string(found.size()) +
              " packages; choose one with --package";
    }
    return std::nullopt;
  }
};

// Parses a whole number and checks it against inclusive bounds. Text that does not parse and a
// value out of range both give nullopt, so callers print one message for both: for latency,
// "60000" passes and "60001" does not.
template <class T>
std::optional<T> Number(const std::string& text, T min, T max) {
  const auto value = engine::ArgParser::ToInteger<T>(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

// Adds N to the balance of the device's account; a negative N takes money away. The store decides
// whether the change is allowed, and its outcome is turned into a message here.
int GrantMoney(const Call& call) {
  if (call.operands.size() != 2) return call.Usage("grant-money needs DEVICE N");
  const auto amount = Number<int>(call.operands[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!amount)
    return call.Usage("grant-money needs N as a whole number in the int range, not \"" + call.operands[1] + "\"");
  std::string error;
  const auto account = call.AccountOf(call.operands[0], error);
  if (!account) return call.Refuse(error);
  // The callback copies the outcome into these locals, since the returned answer is meant for HTTP
  // and is dropped here. Starting from NoAccount means that a callback that never runs ends in a
  // refusal, not in a reported success.
  ChangeResult result = ChangeResult::NoAccount;
  int balance = 0;
  (void)call.store.ChangeMoney(account->id, *amount, {}, [&](const ChangeOutcome& outcome) {
    result = outcome.result;
    balance = outcome.value;
    return StoredAnswer{};
  });
  switch (result) {
    case ChangeResult::Applied:
      call.out << call.operands[0] << ": money " << balance << "\n";
      return AdminCommands::kDone;
    case ChangeResult::Overdraft:
      // Here `balance` is reported as the present balance: with 30 in the account and N of -50,
      // the text names 30 and says that -50 would take it below 0.
      return call.Refuse("the balance of " + call.operands[0] + " is " + std::to_string(balance) + "; " +
                         call.operands[1] + " would take it below 0");
    case ChangeResult::OutOfRange:
      return call.Refuse("the balance of " + call.operands[0] + " would leave the int range");
    // Leaves the switch for the refusal after it, which gives the function a return value on this
    // path as well.
    case ChangeResult::NoAccount: break;
  }
  return call.Refuse("no account of device \"" + call.operands[0] + "\"");
}

// Sets one cooldown of an account, counted from the server clock passed to Run.
int SetCooldown(const Call& call) {
  if (call.operands.size() != 3) return call.Usage("set-cooldown needs DEVICE KEY SECONDS");
  // Zero is allowed and puts the end at `now` itself. The upper bound is 366 days, or 31622400
  // seconds.
  const auto seconds = Number<std::int64_t>(call.operands[2], 0, AdminCommands::kMaxCooldownSeconds);
  if (!seconds) {
    return call.Usage("set-cooldown needs SECONDS as a whole number from 0 to " +
                      std::to_string(AdminCommands::kMaxCooldownSeconds) + ", not \"" + call.operands[2] + "\"");
  }
  // A copy, because the key may still grow: "shopGemRewardCD" for an account in package "demo"
  // becomes "shopGemRewardCD_demo". A key that already holds an underscore is taken as complete
  // and kept as typed.
  std::string key = call.operands[1];
  if (key.empty() || key.size() > 256) return call.Usage("set-cooldown needs a KEY of 1 to 256 bytes");
  std::string error;
  const auto account = call.AccountOf(call.operands[0], error);
  if (!account) return call.Refuse(error);
  // A bare cooldown type ("shopGemRewardCD") names the key of the account's package.
  if (key.find('_') == std::string::npos) key += "_" + account->gamePackageId;
  // The store gets the absolute end time, not the duration: at clock 1000 with 60 seconds the row
  // ends at 1060.
  if (!call.store.SetCooldown(account->id, {key, call.now + *seconds})) return call.Refuse(error);
  call.out << call.operands[0] << ": " << key << " cools down for " << *seconds << " s\n";
  return AdminCommands::kDone;
}

// Arms a forced failure for one method and path. The store is asked with the route's own method
// and path when a request arrives, so PATH must be spelled as in the route table; whether such a
// route exists is not checked here.
int FailNext(const Call& call) {
  if (call.operands.size() != 3) return call.Usage("fail-next needs METHOD PATH STATUS");
  const std::string& method = call.operands[0];
  // These are the three methods the dev server registers routes for, and the comparison is
  // case-sensitive, so "get" is bad usage.
  if (method != "GET" && method != "POST" && method != "PUT") {
    return call.Usage("fail-next needs METHOD GET, POST or PUT, not \"" + method + "\"");
  }
  const std::string& path = call.operands[1];
  if (path.empty() || path.front() != '/' || path.size() > 256) {
    return call.Usage("fail-next needs a PATH starting with \"/\" (e.g. /api/v1/user/money), not \"" + path + "\"");
  }
  // Starts at 300, so a success status cannot be forced.
  const auto status = Number<int>(call.operands[2], 300, 599);
  if (!status) return call.Usage("fail-next needs STATUS from 300 to 599, not \"" + call.operands[2] + "\"");
  call.store.SetFailNext(method, path, *status);
  call.out << "the next " << method << " " << path << " answers " << *status << "\n";
  return AdminCommands::kDone;
}

// Sets the delay for requests to the API routes. Zero switches it off, since the server waits only
// when the value is above 0.
int Latency(const Call& call) {
  if (call.operands.size() != 1) return call.Usage("latency needs MS");
  const auto ms = Number<int>(call.operands[0], 0, AdminCommands::kMaxLatencyMs);
  if (!ms) {
    return call.Usage("latency needs MS from 0 to " + std::to_string(AdminCommands::kMaxLatencyMs) + ", not \"" +
                      call.operands[0] + "\"");
  }
  call.store.SetLatency(*ms);
  call.out << "every request waits " << *ms << " ms\n";
  return AdminCommands::kDone;
}

// Prints the accounts as a table with a header row and a closing count.
int Accounts(const Call& call) {
  if (!call.operands.empty()) return call.Usage("accounts takes no operands");
  const auto accounts = call.store.ListAccounts();
  // The header and the rows repeat the same widths and must be changed together. setw holds for
  // the next item only, while left and right stay in force until changed, hence the switch before
  // the number columns. A value longer than its width is not cut; it pushes the rest of its row to
  // the right.
  call.out << std::left << std::setw(26) << "ID" << std::setw(38) << "DEVICE" << std::setw(24) << "PACKAGE"
           << std::right << std::setw(11) << "MONEY" << std::setw(7) << "LEVEL" << std::setw(7) << "WINS"
           << std::setw(8) << "LOSSES"
           << "\n";
  for (const AccountRecord& a : accounts) {
    call.out << std::left << std::setw(26) << a.id << std::setw(38) << a.deviceId << std::setw(24) << a.gamePackageId
             << std::right << std::setw(11) << a.money << std::setw(7) << a.levelMapCurrent << std::setw(7) << a.win
             << std::setw(8) << a.lose << "\n";
  }
  call.out << accounts.size() << (accounts.size() == 1 ? " account\n" : " accounts\n");
  return AdminCommands::kDone;
}

}  // namespace

int AdminCommands::Run(const std::vector<std::string>& command, const std::string& package, AccountStore& store,
                       std::int64_t now, std::ostream& out, std::ostream& err) {
  // Static, so the table is built on the first call and shared by later ones. A new command needs
  // its handler and an entry here.
  static const std::map<std::string, std::function<int(const Call&)>> kCommands = {{"grant-money", GrantMoney},
                                                                                   {"set-cooldown", SetCooldown},
                                                                                   {"fail-next", FailNext},
                                                                                   {"latency", Latency},
                                                                                   {"accounts", Accounts}};
  // Must come before the lookup and the operand copy: front() and begin() + 1 are undefined on an
  // empty vector.
  if (command.empty()) {
    err << kProgram << "needs a command (see \"zunbo-devserver --help\")\n";
    return kUsage;
  }
  const auto it = kCommands.find(command.front());
  if (it == kCommands.end()) {
    err << kProgram << "unknown command \"" << command.front() << "\" (see \"zunbo-devserver --help\")\n";
    return kUsage;
  }
  // A named local, because Call keeps only a reference to the operands and they must last until
  // the handler returns.
  const std::vector<std::string> operands(command.begin() + 1, command.end());
  return it->second(Call{operands, package, store, now, out, err});
}

}  // namespace devserver
