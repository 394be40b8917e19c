/*
 * Registers the handlers that read and change a profile's values. A PUT handler checks its body
 * members first, then hands the change and the request's once key to the store, together with a
 * callback that turns the store's outcome into the answer. The handlers keep a reference to the
 * context, so it must outlive the route table. They also use request.account without a null check,
 * which holds only because each route here is added with needsAuth true.
 */
#include "devserver/http/profile_routes.h"

#include <array>
#include <utility>

#include "devserver/http/api_envelope.h"
#include "devserver/http/profile_json.h"
#include "engine/crypto/crypto.h"

namespace devserver {
namespace {

using engine::Json;

constexpr const char* kOutOfRange = "OUT_OF_RANGE";
constexpr const char* kOutOfRangeMessage = "The value would leave the int range.";

// Shared by the handlers for an account the store no longer finds although the request came with
// one.
StoredAnswer UnknownAccount() { return ApiEnvelope::Error(401, "UNAUTHORIZED", "Unauthorized"); }

/// The answer of a signed change of one member.
StoredAnswer ChangeAnswer(const ChangeOutcome& outcome, const std::string& member) {
  // The value goes out with refusals too, not only with an applied change.
  const Json data = Json{{member, outcome.value}};
  switch (outcome.result) {
    case ChangeResult::Applied: return ApiEnvelope::Updated(data);
    case ChangeResult::Overdraft: return ApiEnvelope::Refused(data, "NOT_ENOUGH_MONEY", "Not enough money.");
    case ChangeResult::OutOfRange: return ApiEnvelope::Refused(data, kOutOfRange, kOutOfRangeMessage);
    // Leaves the switch for the shared return below, so each path out of the function yields an
    // answer.
    case ChangeResult::NoAccount: break;
  }
  return UnknownAccount();
}

// Whole-profile upload: the five members are required together, so a body lacking one is refused
// before the store is touched.
void InstallUpload(RouteTable& table, DevServerContext& context) {
  table.Add("PUT", "/api/v1/user", true, [&context](const ApiRequest& request) {
    const auto coin = ApiEnvelope::IntMember(request.body, "coin");
    const auto exp = ApiEnvelope::IntMember(request.body, "exp");
    const auto level = ApiEnvelope::IntMember(request.body, "levelMapCurrent");
    const auto high = ApiEnvelope::IntMember(request.body, "highRecord");
    const auto gameData = ApiEnvelope::TextMember(request.body, "gameData", ProfileRoutes::kMaxGameDataBytes);
    // These test whether a value was read, not what it is: a coin of 0 or an empty gameData
    // passes.
    if (!coin || !exp || !level || !high || !gameData) {
      return ApiEnvelope::BadRequest(
          "coin, exp, levelMapCurrent and highRecord (whole numbers in the int range) and gameData (a text of at most "
          "1 MiB) are required");
    }
    // Decoding serves only as a check; the store receives the Base64 text itself. Empty text skips
    // the check and is accepted.
    if (!gameData->empty() && !engine::crypto::Base64Decode(*gameData)) {
      return ApiEnvelope::BadRequest("gameData is not Base64");
    }
    const ProfileFields fields{*coin, *exp, *level, *high, *gameData};
    // Copied so that the callback holds the number itself and does not depend on the request.
    const std::int64_t now = request.now;
    return context.store.UploadProfile(request.account->id, fields, request.once,
                                       [&context, now](const std::optional<AccountRecord>& account) {
                                         if (!account) return UnknownAccount();
                                         // The stored profile; its cooldowns are not part of an upload.
                                         Json profile = ProfileJson::Profile(*account, {}, now, context.gameConfig);
                                         // The empty cooldown list passed above would otherwise go
                                         // out as an empty table, which reads as if no cooldown
                                         // were running.
                                         profile.erase("adsCountdown");
                                         return ApiEnvelope::Updated(std::move(profile));
                                       });
  });
}

// The PUT carries a difference, not a new balance: {"money": -5} asks for five less. Whether it
// fits is decided in the store, and ChangeAnswer() words the outcome.
void InstallMoney(RouteTable& table, DevServerContext& context) {
  table.Add("PUT", "/api/v1/user/money", true, [&context](const ApiRequest& request) {
    const auto change = ApiEnvelope::IntMember(request.body, "money");
    if (!change) return ApiEnvelope::BadRequest("money is required (a whole number in the int range)");
    return context.store.ChangeMoney(request.account->id, *change, request.once,
                                     [](const ChangeOutcome& outcome) { return ChangeAnswer(outcome, "money"); });
  });
  table.Add("GET", "/api/v1/user/money", true, [&context](const ApiRequest& request) {
    // Reads the account again instead of using request.account, so the answer is the balance the
    // store holds now. The account may be missing by then.
    const auto account = context.store.FindAccount(request.account->id);
    if (!account) return UnknownAccount();
    return ApiEnvelope::Got(account->money);
  });
}

// Adds one PUT route per counter from a small table, then the win/loss report. As with money, the
// counters take a change to add: {"exp": 10} raises exp by ten.
void InstallCounters(RouteTable& table, DevServerContext& context) {
  struct Single {
    const char* segment;
    const char* member;
    Counter counter;
  };
  constexpr std::array<Single, 4> kSingles = {{{"coin", "coin", Counter::Coin},
                                               {"exp", "exp", Counter::Exp},
                                               {"level-map-current", "levelMapCurrent", Counter::LevelMapCurrent},
                                               {"high-record", "highRecord", Counter::HighRecord}}};
  for (const Single& single : kSingles) {
    // The handler copies these two because it runs after the loop variable and the local table are
    // gone.
    const std::string member = single.member;
    const Counter counter = single.counter;
    table.Add("PUT", std::string("/api/v1/user/") + single.segment, true,
              [&context, member, counter](const ApiRequest& request) {
                const auto change = ApiEnvelope::IntMember(request.body, member.c_str());
                if (!change) return ApiEnvelope::BadRequest(member + " is required (a whole number in the int range)");
                return context.store.AddToCounter(
                    request.account->id, counter, *change, request.once,
                    [member](const ChangeOutcome& outcome) { return ChangeAnswer(outcome, member); });
              });
  }
  table.Add("PUT", "/api/v1/user/win-lose", true, [&context](const ApiRequest& request) {
    const auto result = request.body.find("result");
    // Only a JSON boolean is taken; 1 or "true" is refused, and get<bool>() below would throw on
    // them.
    if (result == request.body.end() || !result->is_boolean()) {
      return ApiEnvelope::BadRequest("result is required (true for a win)");
    }
    return context.store.RecordWinLose(request.account->id, result->get<bool>(), request.once,
                                       [](const WinLoseOutcome& outcome) {
                                         const Json data = Json{{"win", outcome.win}, {"lose", outcome.lose}};
                                         if (outcome.result == ChangeResult::NoAccount) return UnknownAccount();
                                         // With NoAccount handled above, whatever else is not
                                         // Applied is answered as out of range, with both counters
                                         // in the data.
                                         if (outcome.result != ChangeResult::Applied) {
                                           return ApiEnvelope::Refused(data, kOutOfRange, kOutOfRangeMessage);
                                         }
                                         return ApiEnvelope::Updated(data);
                                       });
  });
}

}  // namespace

void ProfileRoutes::Install(RouteTable& table, DevServerContext& context) {
  InstallUpload(table, context);
  InstallMoney(table, context);
  InstallCounters(table, context);
}

}  // namespace devserver
