/*
 * Fills the command table with the SDK's operations, each a description plus a lambda that runs
 * with a Context. Where the operation is asynchronous, the lambda starts the SDK's task, waits for
 * it through context.Await and turns the result into text and an exit status with Report. Changes
 * that touch only the local profile record go through ReportWithUpload, which then sends the whole
 * profile. Profile commands that share a pattern are rows of a table registered in a loop.
 */
#include "sdk/cli/sdk_commands.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/base/checked_math.h"
#include "engine/base/json.h"
#include "platform/analytics/simulated_analytics_service.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "sdk/cli/save_commands.h"
#include "sdk/cli/zunbo_cli.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/identity/deep_link_handler.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/modules/zunbo_support.h"

namespace zunbo {
namespace {

using Context = ZunboCli::Context;
using ResultTask = engine::Task<ZunboResultRequest>;

/// Prints a result record; the exit status follows its outcome.
int Report(Context& context, const std::optional<ZunboResultRequest>& result) {
  // There is no record to print in this case, so the status alone carries the failure back.
  if (!result) return ZunboCli::kFailed;
  context.out() << result->ToString() << "\n";
  return result->isSuccess ? ZunboCli::kOk : ZunboCli::kFailed;
}

/// A local change followed by the whole-profile upload, so that the server has it when the command ends.
int ReportWithUpload(Context& context, const std::optional<ZunboResultRequest>& result) {
  const int status = Report(context, result);
  // A failed change must end here: a successful upload after it would otherwise become the exit
  // status and hide the failure.
  if (status != ZunboCli::kOk) return status;
  const auto upload = context.Await(ZunboSupport::GetUser()->SaveAllAsync());
  if (!upload) return ZunboCli::kFailed;
  context.out() << "upload: " << upload->ToString() << "\n";
  return upload->isSuccess ? ZunboCli::kOk : ZunboCli::kFailed;
}

/// Profile operations taking one number.
struct NumberOperation {
  std::vector<std::string> words;
  const char* help;
  ResultTask (ZunboUser::*operation)(int);
  /// Changes the local record only; the command then uploads the profile.
  bool local;
  /// For an add: the value N is added to, and the lowest total the game can play with.
  std::function<int(const ZunboUser&)> current = nullptr;
  // Looked at only when current is set; left empty, the int range is the one limit on the total.
  std::optional<int> lowestTotal = std::nullopt;
};

std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

/// Why adding `amount` is refused (the total leaves the int range or falls below the lowest
/// total); nothing when it may go ahead.
std::optional<std::string> RefusedAdd(const NumberOperation& number, const ZunboUser& user, int amount) {
  // Rows that set or spend a value have no current function, so their amount goes to the operation
  // unchecked by this function.
  if (!number.current) return std::nullopt;
  const int current = number.current(user);
  // The checked sum comes back empty when it does not fit: 2147483647 + 1 is refused here, whereas
  // a plain int addition would be undefined behaviour.
  const auto total = engine::CheckedMath::Add(current, amount);
  if (!total) {
    return std::to_string(current) + " + " + std::to_string(amount) +
           " is outside the range of whole numbers (-2147483648 to 2147483647)";
  }
  // The limit itself is allowed: with 30 coins and a lowest total of 0, adding -30 gives 0 and
  // passes, while -31 gives -1 and is refused.
  if (number.lowestTotal && *total < *number.lowestTotal) {
    return "the total would be " + std::to_string(*total) + "; it cannot be below " +
           std::to_string(*number.lowestTotal);
  }
  return std::nullopt;
}

/// The game's own data is a JSON object holding its "Player" object and its "ArmyUnlock" list;
/// anything else stored as game data would start the game from nothing.
bool IsGameData(const std::string& text) {
  // The last argument turns exceptions off, so malformed text yields a discarded value that the
  // next line can test.
  const engine::Json parsed = engine::Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  const auto player = parsed.find("Player");
  const auto armies = parsed.find("ArmyUnlock");
  // Presence and kind are checked, not content: {"Player":{},"ArmyUnlock":[]} passes, while a
  // "Player" that is a string does not. The end() tests must come before the dereferences.
  return player != parsed.end() && player->is_object() && armies != parsed.end() && armies->is_array();
}

/// Profile operations taking nothing.
struct PlainOperation {
  std::vector<std::string> words;
  const char* help;
  std::function<ResultTask(ZunboUser&)> operation;
  /// Also prints the balance afterwards.
  bool printsMoney = false;
};

void AddProfileCommands(ZunboCli& cli) {
  // Rows marked local change the record in memory and rely on the upload that follows; the two
  // money rows deal with the server inside their own operation, so their result is only reported.
  // A row with a current function is checked by RefusedAdd first. "money use" has none and leaves
  // overdrafts to UseMoneyAsync.
  const std::vector<NumberOperation> numbers = {
      {{"coin", "add"},
       "adds N coins (may be negative, not below a total of 0) and uploads the profile",
       &ZunboUser::AddCoinAsync,
       true,
       &ZunboUser::Coin,
       0},
      {{"exp", "add"}, "adds N experience and uploads the profile", &ZunboUser::AddExpAsync, true, &ZunboUser::Exp},
      {{"level", "add"},
       "raises the current map level by N (not below 0) and uploads the profile",
       &ZunboUser::SetLevelMapCurrentAsync,
       true,
       &ZunboUser::LevelMapCurrent,
       0},
      {{"high-record", "set"},
       "sets the high record to N and uploads the profile",
       &ZunboUser::SetHighRecordAsync,
       true},
      {{"money", "add"},
       "adds N gems on the server, then locally",
       &ZunboUser::AddMoneyAsync,
       false,
       &ZunboUser::StoredMoney},
      {{"money", "use"},
       "spends N gems on the server, then locally (refuses overdrafts)",
       &ZunboUser::UseMoneyAsync,
       false},
  };
  for (const auto& number : numbers) {
    // The lambda captures its row by value, because the command stays in the table after this
    // function and its local vector are gone.
    cli.Add({number.words,
             {"N"},
             number.help,
             true,
             false,
             [number](Context& context) {
               ZunboUser& user = *ZunboSupport::GetUser();
               // Run has already turned away arguments that are not an int for these commands, so
               // IntArg does not give its fallback 0 for bad text here.
               if (const auto refused = RefusedAdd(number, user, context.IntArg(0))) {
                 context.err() << "zunbo: " << Words(number.words) << " " << context.IntArg(0) << ": " << *refused
                               << "\n";
                 // Nothing has been changed or uploaded at this point, so the refusal counts as a
                 // wrong argument rather than a failed operation.
                 return ZunboCli::kUsage;
               }
               // The row's member pointer is called on the user: "coin add 5" becomes
               // user.AddCoinAsync(5), followed by the upload because that row is local.
               auto result = context.Await((user.*number.operation)(context.IntArg(0)));
               return number.local ? ReportWithUpload(context, result) : Report(context, result);
             },
             true});
  }
  const std::vector<PlainOperation> plain = {
      {{"money", "get"},
       "reads the gem balance from the server",
       [](ZunboUser& user) { return user.GetMoneyAsync(); },
       true},
      {{"save-all"},
       "uploads the whole profile (UPDATE_DUPLICATE when nothing changed)",
       [](ZunboUser& user) { return user.SaveAllAsync(); }},
      {{"win"}, "reports one win", [](ZunboUser& user) { return user.SetWinLoseAsync(true); }},
      {{"lose"}, "reports one loss", [](ZunboUser& user) { return user.SetWinLoseAsync(false); }},
  };
  for (const auto& op : plain) {
    cli.Add({op.words, {}, op.help, true, false, [op](Context& context) {
               const auto result = context.Await(op.operation(*ZunboSupport::GetUser()));
               const int status = Report(context, result);
               // Printed whenever a record came back, a failed one included; the number is then
               // the balance the local profile holds.
               if (result && op.printsMoney) context.out() << "money = " << ZunboSupport::GetUser()->Money() << "\n";
               return status;
             }});
  }
  cli.Add({{"game-data", "set"},
           {"TEXT"},
           "stores TEXT, the game's JSON (an object with \"Player\" and \"ArmyUnlock\"), as its save text and "
           "uploads the profile",
           true,
           false,
           [](Context& context) {
             // Checked before SaveDataAsync, so refused text reaches neither the profile record
             // nor the upload.
             if (!IsGameData(context.args()[0])) {
               context.err() << "zunbo: game-data set: TEXT is not the game's data: a JSON object with \"Player\" "
                                "(an object) and \"ArmyUnlock\" (an array)\n";
               return ZunboCli::kUsage;
             }
             return ReportWithUpload(context, context.Await(ZunboSupport::GetUser()->SaveDataAsync(context.args()[0])));
           }});
}

void AddAccountCommands(ZunboCli& cli) {
  // The lambda performs the login itself, so the command asks only for a prepared SDK; asking for
  // a login as well would make Run log in once before it.
  cli.Add({{"login"},
           {},
           "logs in (without a server: reads the profile from the local save)",
           false,
           true,
           [](Context& context) { return Report(context, context.Await(ZunboSupport::LoginAsync())); }});
  cli.Add({{"info"}, {}, "reloads the profile from the server and prints it", true, false, [](Context& context) {
             const auto result = context.Await(ZunboSupport::RefreshUserAsync());
             const int status = Report(context, result);
             const ZunboUser& user = *ZunboSupport::GetUser();
             // Printed even when the reload failed, showing the profile as it is in memory; the
             // status still follows the reload.
             context.out() << user.ToString() << "\n"
                           << "money = " << user.Money() << ", highRecord = " << user.HighRecord()
                           << ", win = " << user.Win() << ", lose = " << user.Lose() << "\n";
             return status;
           }});
  cli.Add({{"cooldown"},
           {"TYPE"},
           "prints the seconds left of a cooldown type (-1: never sent)",
           true,
           false,
           [](Context& context) {
             const std::string& type = context.args()[0];
             // The label joins type and package id with an underscore, but the lookup gets the
             // bare type. A result of -1 is an answer like any other and ends with kOk.
             context.out() << type << "_" << AppIdentity::PackageId() << " = " << ZunboSupport::GetAdCountDownInfo(type)
                           << "\n";
             return ZunboCli::kOk;
           }});
  cli.Add({{"link"},
           {"URL"},
           "links the referral id (\"mguid\") of a deep link to the account",
           true,
           false,
           [](Context& context) {
             const auto params = DeepLinkHandler::ParseQueryParams(context.args()[0]);
             const auto referral = params.find(DeepLinkHandler::kReferralParameter);
             // A parameter that is present but empty counts as missing, so no link request starts
             // with an empty id.
             if (referral == params.end() || referral->second.empty()) {
               context.err() << "zunbo: the link has no \"" << DeepLinkHandler::kReferralParameter << "\"\n";
               return ZunboCli::kFailed;
             }
             // LinkUserApp takes no argument; the id is handed over in this static, so it is set
             // before the task starts.
             ZunboLoginSupport::UidReward = referral->second;
             return Report(context, context.Await(ZunboLoginSupport::LinkUserApp()));
           }});
  cli.Add({{"analytics"},
           {},
           "logs in and prints the analytics events recorded in this run",
           true,
           false,
           [](Context& context) {
             // The events are read back through the simulated service's Dump, so the command can
             // work only while that kind of service is installed; the cast gives null for another
             // kind.
             auto simulated = std::dynamic_pointer_cast<platform::SimulatedAnalyticsService>(
                 ZunboFireBaseInit::Service());
             if (!simulated) {
               context.err() << "zunbo: the analytics service in use does not record events\n";
               return ZunboCli::kFailed;
             }
             // Events logged before the service was ready are handed over once it is.
             context.RunUntil([] {
               // The component is looked up again on each test because it may not exist yet. The
               // empty queue is required besides the flag, since the dump would lack events that
               // are still waiting.
               const ZunboFireBaseInit* init = ZunboFireBaseInit::Instance();
               return init && init->IsFirebaseInitialized && init->notProcessedEventNames.empty();
             });
             context.out() << simulated->Dump();
             return ZunboCli::kOk;
           }});
}

void AddLocalCommands(ZunboCli& cli) {
  cli.Add({{"save", "dump"}, {}, "prints the decrypted local save as JSON", false, true, [](Context& context) {
             // Starting from an explicit object makes an empty save print as {} instead of null.
             engine::Json dump = engine::Json::object();
             for (const auto& [key, value] : DataSave::datas()) dump[key] = value;
             context.out() << dump.dump(2) << "\n";
             return ZunboCli::kOk;
           }});
  cli.Add({{"jwt", "decode"}, {"TOKEN"}, "prints the payload JSON of a token", false, false, [](Context& context) {
             const auto payload = JwtUtility::DecodeJwt(context.args()[0]);
             // For a token that cannot be decoded this command writes no payload, and the status
             // tells the caller.
             if (!payload) return ZunboCli::kFailed;
             context.out() << *payload << "\n";
             return ZunboCli::kOk;
           }});
  cli.Add({{"jwt", "expired"},
           {"TOKEN"},
           "prints true when the token's \"exp\" has passed, else false",
           false,
           false,
           [](Context& context) {
             // The answer is the printed word, not the status: an expired token also ends with
             // kOk, so a script has to read the output.
             context.out() << (JwtUtility::IsTokenExpired(context.args()[0]) ? "true" : "false") << "\n";
             return ZunboCli::kOk;
           }});
}

}  // namespace

void RegisterSdkCommands(ZunboCli& cli) {
  // Add appends new commands and Help walks the table in order, so the order of these calls is the
  // order in the help text.
  AddAccountCommands(cli);
  AddProfileCommands(cli);
  AddLocalCommands(cli);
  RegisterSaveCommands(cli);
}

}  // namespace zunbo
